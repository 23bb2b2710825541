// How much the test's reading of the question bank costs against plain
// reading of the same file. Nothing is cached between the test's reads (the
// index holds line numbers), so the scan and every question read the file
// from its start; both must stay close to what a bare buffered read costs.
//
//   scan:  ScanBank on 200 blocks in 65,535 lines / a buffered line count
//   test:  a whole 200-question test (scan, order, 200 loads, result file)
//          / 200 buffered line counts of the file
//
// The files lie on a memory file system where there is one, so that the
// sync of the result file measures no disk.
// Each figure is the best of several rounds, measured in this run.

#include "bank/recording_page.h"
#include "bank/test_session.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double bestSeconds(int rounds, const std::function<void()> &work)
{
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// The baseline: read the file in large pieces and count its line feeds.
std::size_t countLines(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    static std::vector<char> buffer(64 * 1024);
    std::size_t lines = 0;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        if (got == 0)
            break;
        const char *p = buffer.data();
        const char *end = p + got;
        while ((p = static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
            ++lines;
            ++p;
        }
    }
    std::fclose(f);
    return lines;
}

// 200 blocks in exactly 65,535 lines of ordinary lengths: each block a
// marker, a question, the correct answer, four other answers, and the rest
// of its share of lines as further answers that the test passes over.
std::string makeBank()
{
    std::string s = "password\r\n200\r\n15\r\n";
    const int bodyLines = 65535 - 3;
    int written = 0;
    for (int b = 0; b < 200; ++b) {
        const int share = bodyLines / 200 + (b < bodyLines % 200 ? 1 : 0);
        s += "!\r\n";
        s += "\xD1\xBD\xF0\xE0\xBA " + std::to_string(b + 1) +
             ": \xCA\xEE\xEC\xEF\xFC\xFE\xF2\xE5\xF0\xE4i\xBB "
             "\xED\xE5\xE3i\xE7\xE3i \xE1\xF6\xEBi\xEAi \xF2\xF3\xF0\xE0\xEB\xFB \xF1\xF3\xF0\xE0\xEA?\r\n";
        for (int i = 2; i < share; ++i)
            s += "\xC6\xE0\xF3\xE0\xEF \xED\xF1\xF5\xE0\xF1\xFB " + std::to_string(i) +
                 " - \xEE\xF0\xF2\xE0\xF8\xE0 "
                 "\xF3\xE7\xFB\xED\xE4\xFB\xEA\xF2\xE0\xE3\xFB \xEC\xE0\xF2\xB3\xED\r\n";
        written += share;
    }
    return written == bodyLines ? s : std::string();
}

} // namespace

int main()
{
    // On a memory file system where there is one: the result file is synced
    // to the disk at the end of every test, and a busy disk's latency would
    // swamp what is measured here, the reading.
    const QString shm = QStringLiteral("/dev/shm");
    const QString tmp = QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    QTemporaryDir dir(tmp + QStringLiteral("/oq-bank-bench-XXXXXX"));
    QDir(dir.path()).mkdir("test");
    const std::string base = dir.path().toStdString();
    const std::string path = oq::TTestSession::BankFileIn(base);
    {
        std::ofstream out(path, std::ios::binary);
        out << makeBank();
    }
    const std::size_t lines = countLines(path);

    oq::TRecordingPage page;
    oq::TTestSession session(page, base);
    session.Run.ResultFile = base + "/vr";

    const double count = bestSeconds(30, [&] { countLines(path); });
    const double scan = bestSeconds(30, [&] { session.Bank.ScanBank(page); });
    if (session.Bank.BlockCount != 200 || session.Bank.LineCount != 65535 || lines != 65535) {
        std::fprintf(stderr, "bank not as planned: %u blocks, %u lines\n", session.Bank.BlockCount,
                     session.Bank.LineCount);
        return 1;
    }

    const double count200 = bestSeconds(7, [&] {
        for (int i = 0; i < 200; ++i)
            countLines(path);
    });
    int asked = 0;
    const double test = bestSeconds(7, [&] {
        session.Run.StartTest();
        asked = 0;
        while (session.Run.Running()) {
            ++asked;
            session.Run.SubmitAnswer(session.Run.CorrectRow);
        }
    });
    if (asked != 200 || session.Run.Result.Grade != 5) {
        std::fprintf(stderr, "test not as planned: %d questions\n", asked);
        return 1;
    }

    std::printf("bank of %zu bytes, 65535 lines, 200 blocks, in %s\n", makeBank().size(), qPrintable(tmp));
    std::printf("line count          %9.3f ms\n", count * 1e3);
    std::printf("ScanBank            %9.3f ms   ratio %.2f (at most 1.5)\n", scan * 1e3, scan / count);
    std::printf("200 line counts     %9.3f ms\n", count200 * 1e3);
    std::printf("200-question test   %9.3f ms   ratio %.2f (at most 1.5)\n", test * 1e3, test / count200);
    return 0;
}
