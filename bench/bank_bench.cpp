// How much the test's reading of the question bank costs against a plain
// reading of the same bytes. Nothing is cached between the test's reads (the
// index holds line numbers), so the scan and every question read the file
// from its start; each must stay close to a bare line count that stops at
// the same line.
//
// For banks of 1,000, 65,535 and 200,000 lines and one whose first question
// is a line of 50 MB:
//   scan:  ScanBank / a line count of the lines the scan reads
//   load:  LoadBlock of every block in turn / line counts up to the last
//          line each of them reads
// and once, the end of every test:
//   result file: WriteResultFile / an atomic write of the same 268 bytes
//          (temporary file, sync, rename, folder sync)
// and for the 50 MB line, the bank tool as an author runs it:
//   tool load seconds, and the peak memory of `load` and `run` above the
//   tool's own at start, in lengths of the long line.

#include "bank/recording_page.h"
#include "bank/result.h"
#include "bank/test_session.h"
#include "paired_ratios.h"

#include <QDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The baseline's reading: 64 KiB pieces, as the test reads, and a count of
// line feeds that stops at line `lines`.
std::size_t countLines(const std::string &path, std::size_t lines)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    static std::vector<char> buffer(64 * 1024);
    std::size_t seen = 0;
    ssize_t got;
    while (seen < lines && (got = ::read(fd, buffer.data(), buffer.size())) > 0) {
        const char *p = buffer.data();
        const char *end = p + got;
        while (seen < lines &&
               (p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
            ++seen;
            ++p;
        }
    }
    ::close(fd);
    return seen;
}

// Kazakh question and answer texts of ordinary length.
const std::string QuestionText =
    "\xD1\xBD\xF0\xE0\xBA: \xCA\xEE\xEC\xEF\xFC\xFE\xF2\xE5\xF0\xE4i\xBB "
    "\xED\xE5\xE3i\xE7\xE3i \xE1\xF6\xEBi\xEAi \xF2\xF3\xF0\xE0\xEB\xFB \xF1\xF3\xF0\xE0\xEA?";
const std::string AnswerText = "\xC6\xE0\xF3\xE0\xEF \xED\xF1\xF5\xE0\xF1\xFB - \xEE\xF0\xF2\xE0\xF8\xE0 "
                               "\xF3\xE7\xFB\xED\xE4\xFB\xEA\xF2\xE0\xE3\xFB \xEC\xE0\xF2\xB3\xED";

// `blocks` blocks in exactly `lines` lines: each a marker, a question, the
// correct answer, four other answers and the rest of its share of lines as
// further answers that the test passes over. The first question is
// `longQuestion` bytes long where that is given.
std::string makeBank(int lines, int blocks, std::size_t longQuestion = 0)
{
    std::string s = "password\r\n200\r\n15\r\n";
    const int body = lines - 3;
    for (int b = 0; b < blocks; ++b) {
        const int share = body / blocks + (b < body % blocks ? 1 : 0);
        s += "!\r\n";
        if (b == 0 && longQuestion > 0) {
            std::string q;
            q.reserve(longQuestion);
            while (q.size() < longQuestion)
                q += QuestionText + ' ';
            q.resize(longQuestion);
            s += q + "\r\n";
        } else {
            s += std::to_string(b + 1) + " " + QuestionText + "\r\n";
        }
        for (int i = 2; i < share; ++i)
            s += AnswerText + " " + std::to_string(i) + "\r\n";
    }
    return s;
}

// The last line LoadBlock(k) reads: the marker, the question, the correct
// answer and up to four other answers, or the next marker that ends them.
std::vector<std::size_t> lastLinesRead(const std::string &bytes, const oq::TQuestionBank &bank)
{
    std::vector<bool> marker{false}; // by line number, from 1
    for (std::size_t at = 0; at < bytes.size();) {
        marker.push_back(bytes[at] == '!');
        const auto lf = bytes.find('\n', at);
        at = lf == std::string::npos ? bytes.size() : lf + 1;
    }
    const std::size_t total = marker.size() - 1;
    std::vector<std::size_t> last{0};
    for (std::uint16_t k = 1; k <= bank.BlockCount; ++k) {
        std::size_t line = bank.BlockLine[k] + 2u;
        for (int others = 0; others < oq::TQuestionBank::MaxOtherAnswers && line < total; ++others) {
            ++line;
            if (marker[line])
                break;
        }
        last.push_back(std::min(line, total));
    }
    return last;
}

// A bank and everything its measures need.
struct Bank {
    std::string name;
    std::string base; // the program folder of its session
    std::string path;
    std::size_t scanLines = 0;
    std::vector<std::size_t> loadLines; // by block
    bool measureResultFile = false;
};

bool measureBank(const Bank &b, int runs)
{
    oq::TRecordingPage page;
    oq::TTestSession session(page, b.base);
    session.Run.ResultFile = b.base + "/vr";
    oq::TQuestionBank &bank = session.Bank;
    bank.ScanBank(page);
    const auto scanBaseline = [&] { countLines(b.path, b.scanLines); };
    const auto loadBaseline = [&] {
        for (std::uint16_t k = 1; k <= bank.BlockCount; ++k)
            countLines(b.path, b.loadLines[k]);
    };
    const std::string resultBytes(oq::TResultRecord::Size, '\0');
    bool ok = true;
    ok &= bench::report(bench::pairRuns(
        b.name + " scan", 1.5, runs, [&] { bank.ScanBank(page); }, scanBaseline));
    ok &= bench::report(bench::pairRuns(
        b.name + " load", 1.5, runs,
        [&] {
            for (std::uint16_t k = 1; k <= bank.BlockCount; ++k) {
                bank.LoadBlock(k);
                bank.ClearQuestion();
            }
        },
        loadBaseline));
    if (b.measureResultFile)
        ok &= bench::report(bench::pairRuns(
            "result file", 1.5, runs, [&] { oq::WriteResultFile(session.Run.ResultFile, oq::TResultRecord{}); },
            [&] { bench::atomicWrite(b.base + "/vr.baseline", resultBytes); }));
    return ok;
}

struct ToolRun {
    double seconds = 0;
    long peakKb = -1;
};

// Runs the bank tool with `args`, its output into `out`: its time and its
// peak resident memory. A child's peak counts the memory of what it was
// before its exec, so the tool is started from a small process of its own
// (this program again, in its spawn mode), not from this large one.
ToolRun spawnTool(const std::string &out, char **args)
{
    const std::string tool = bench::buildFolder() + "/src/cli/oqulyq-bank";
    std::vector<char *> argv{const_cast<char *>(tool.c_str())};
    for (; *args; ++args)
        argv.push_back(*args);
    argv.push_back(nullptr);
    ToolRun r;
    r.seconds = bench::secondsOf([&] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ::dup2(fd, 1);
            // `run` writes its result file into the working folder.
            if (::chdir(out.substr(0, out.find_last_of('/')).c_str()) != 0)
                ::_exit(126);
            ::execv(tool.c_str(), argv.data());
            ::_exit(127);
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            r.peakKb = usage.ru_maxrss;
    });
    return r;
}

ToolRun runTool(const std::vector<std::string> &args, const std::string &out)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        std::vector<char *> argv{const_cast<char *>("bank_bench"), const_cast<char *>("--spawn"),
                                 const_cast<char *>(out.c_str())};
        for (const auto &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv("/proc/self/exe", argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    char text[128] = {};
    const ssize_t n = ::read(pipeFds[0], text, sizeof text - 1);
    ::close(pipeFds[0]);
    ::waitpid(pid, nullptr, 0);
    ToolRun r;
    if (n <= 0 || std::sscanf(text, "%lf %ld", &r.seconds, &r.peakKb) != 2)
        return {};
    return r;
}

bool measureTool(const Bank &b, std::size_t lineBytes, int runs)
{
    const std::string out = b.base + "/tool.json";
    bench::Measure seconds{"tool load, 50 MB line (s)", 0.3, "s", {}, {}, {}};
    bench::Measure load{"tool load peak above start (lines)", 3.0, "x", {}, {}, {}};
    bench::Measure run{"tool run peak above start (lines)", 3.0, "x", {}, {}, {}};
    const double line = static_cast<double>(lineBytes) / 1024.0;
    for (int i = 0; i < runs; ++i) {
        const ToolRun start = runTool({"--help"}, out);
        const ToolRun l = runTool({"load", b.path, "1"}, out);
        const ToolRun t = runTool({"run", b.path}, out);
        if (start.peakKb < 0 || l.peakKb < 0 || t.peakKb < 0) {
            std::fprintf(stderr, "the bank tool failed\n");
            return false;
        }
        seconds.values.push_back(l.seconds);
        load.values.push_back(static_cast<double>(l.peakKb - start.peakKb) / line);
        run.values.push_back(static_cast<double>(t.peakKb - start.peakKb) / line);
    }
    const bool ok = bench::report(seconds) & bench::report(load) & bench::report(run);
    QFile::remove(QString::fromStdString(out));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--spawn") == 0) {
        const ToolRun r = spawnTool(argv[2], argv + 3);
        std::printf("%.9f %ld\n", r.seconds, r.peakKb);
        return 0;
    }
    QTemporaryDir dir(bench::diskFolderTemplate("oq-bank-bench"));
    bench::describeFolder(dir);
    constexpr std::size_t LongLine = 50u << 20;
    struct Plan {
        const char *name;
        int lines;
        int blocks;
        std::size_t longQuestion;
        int runs;
    };
    const Plan plans[] = {
        {"1k lines", 1000, 142, 0, 41},
        {"65,535 lines", 65535, 200, 0, 11},
        {"200k lines", 200000, 200, 0, 11},
        {"50 MB line", 73, 10, LongLine, 11},
    };
    bool ok = true;
    for (const Plan &plan : plans) {
        Bank b;
        b.name = plan.name;
        b.base = dir.filePath(QString::fromLatin1(plan.name).replace(' ', '_')).toStdString();
        QDir().mkpath(QString::fromStdString(b.base + "/test"));
        b.path = oq::TTestSession::BankFileIn(b.base);
        const std::string bytes = makeBank(plan.lines, plan.blocks, plan.longQuestion);
        std::ofstream(b.path, std::ios::binary) << bytes;
        oq::TRecordingPage page;
        oq::TQuestionBank bank(b.path);
        bank.ScanBank(page);
        b.scanLines = bank.LineCount;
        b.loadLines = lastLinesRead(bytes, bank);
        b.measureResultFile = &plan == plans;
        std::printf("%s: %zu bytes, %u lines scanned, %u blocks\n", plan.name, bytes.size(), bank.LineCount,
                    bank.BlockCount);
        ok &= measureBank(b, plan.runs);
        if (plan.longQuestion > 0)
            ok &= measureTool(b, plan.longQuestion, plan.runs);
    }
    return ok ? 0 : 1;
}
