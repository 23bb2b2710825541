// The editor's load and its save of a full bank, timed apart, each against
// the least that any program must do with the same bytes:
//
//   editor-load: LoadBank / a plain read of the file's bytes into memory
//   editor-save: SaveBank / writing the same bytes to a temporary file,
//                one sync, a rename over the bank and a sync of its folder
//
// The bank has 500 records of realistic length: 200 to 2,000 bytes each,
// shared among the question, the correct answer and four other answers. The
// files lie on the disk of the build's data folder, so that the syncs reach
// a disk.

#include "editor/editor_store.h"
#include "paired_ratios.h"
#include "platform/textfile.h"

#include <fcntl.h>

#include <memory>
#include <random>
#include <string>

namespace {

// Windows-1251 words, Kazakh bytes among them, and blanks.
std::string sampleText(std::mt19937 &random, std::size_t length)
{
    static const char *const Words[] = {"\xD1\xBD\xF0\xE0\xBA", "\xE1\xE5\xF0i\xEB\xE3\xE5\xED",
                                        "\xF2\xE5\xF1\xF2",     "\xEA\xEE\xEC\xEF\xFC\xFE\xF2\xE5\xF0",
                                        "\xE6\xE0\xF3\xE0\xEF", "\xE4\xBD\xF0\xFB\xF1",
                                        "\xE1\xB3\xEB\xB3\xEC"};
    std::string t;
    while (t.size() < length) {
        t += Words[random() % (sizeof Words / sizeof *Words)];
        t += ' ';
    }
    t.resize(length);
    if (t.back() == ' ')
        t.back() = '.';
    return t;
}

// A plain read of the whole file, as any reader must at least do.
std::string plainRead(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
    ::close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

} // namespace

int main()
{
    QTemporaryDir dir(bench::diskFolderTemplate("oq-editor-bench"));
    bench::describeFolder(dir);
    const std::string bank = dir.filePath("data.dat").toStdString();
    const std::string copy = dir.filePath("copy.dat").toStdString();
    const std::string password = "\xCF\xE0\xF0\xEE\xEB\xFC";

    auto store = std::make_unique<oq::TEditorStore>();
    std::mt19937 random(1251);
    std::uniform_int_distribution<std::size_t> recordLength(200, 2000);
    for (std::int32_t k = 1; k <= oq::TEditorStore::Capacity; ++k) {
        // The question takes about two fifths, the correct answer and each
        // other answer about a seventh.
        const std::size_t n = recordLength(random);
        const std::size_t answer = n / 7;
        const std::size_t question = n - 5 * answer;
        store->Records[k] = {k,
                             sampleText(random, question),
                             sampleText(random, answer),
                             sampleText(random, answer),
                             sampleText(random, answer),
                             sampleText(random, answer),
                             sampleText(random, answer)};
    }
    store->SaveBank(bank, password, 10, 15);
    const std::string bytes = oq::readWholeFile(bank);
    std::printf("bank of 500 records, %zu bytes\n", bytes.size());

    constexpr int Runs = 41;
    std::size_t plainSize = 0;
    bool ok = bench::report(bench::pairRuns(
        "editor-load", 3.0, Runs, [&] { store->LoadBank(bank); }, [&] { plainSize = plainRead(bank).size(); }));
    ok &= bench::report(bench::pairRuns(
        "editor-save", 1.1, Runs, [&] { store->SaveBank(bank, password, 10, 15); },
        [&] { bench::atomicWrite(copy, bytes); }));

    if (store->RecordsInUse() != oq::TEditorStore::Capacity || plainSize != bytes.size() ||
        oq::readWholeFile(bank) != bytes || oq::readWholeFile(copy) != bytes) {
        std::fprintf(stderr, "the bank did not survive the runs\n");
        return 1;
    }
    return ok ? 0 : 1;
}
