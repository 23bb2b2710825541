// Questions in and out against the least any program pays to read the
// same input and write the same output bytes with the program's atomic
// writer (read whole; a temporary file, its sync, the rename and the
// folder's sync), paired round by round:
//
//   import:  read a GIFT file, take its questions, save the bank
//   export:  load the bank, write its questions as GIFT
//
// for a file of 500 questions and for the sample bank. Target: each ratio's
// median at most 3.

#include "editor/editor_store.h"
#include "interchange/bank_records.h"
#include "interchange/question_export.h"
#include "platform/textfile.h"

#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string sampleText(int record, int field, std::size_t length)
{
    // Windows-1251 letters (Kazakh bytes and Latin i among them) and blanks.
    static const char Letters[] = "\xD1\xBD\xF0\xE0\xBA\xE1\xE5i\xF0\xB2\xEE\xF1\xF3 \xF2\xE5\xF1\xF2";
    std::string t;
    t.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        t += Letters[(static_cast<std::size_t>(record * 7 + field * 3) + i) % (sizeof Letters - 1)];
    t.front() = 'A';
    t.back() = '.';
    return t;
}

double seconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The baseline: the input read whole, the output's bytes written.
bool plainCopy(const std::string &from, const std::string &bytes, const std::string &to)
{
    const std::string data = oq::readWholeFile(from);
    oq::SafeFileWriter out(to);
    out.write(bytes);
    out.commit();
    return !data.empty();
}

struct Figures {
    const char *name;
    std::vector<double> ratios;
    std::vector<double> work; // seconds
    std::vector<double> base;

    void add(double w, double b)
    {
        ratios.push_back(w / b);
        work.push_back(w);
        base.push_back(b);
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Prints the paired ratios; returns false when the median misses.
bool report(Figures &f)
{
    constexpr double Target = 3.0;
    std::sort(f.ratios.begin(), f.ratios.end());
    const double mid = f.ratios[f.ratios.size() / 2];
    std::printf("%-34s %7.0f us / %6.0f us  ratio min %.2f  median %.2f  max %.2f  (target <= %.1f)%s\n", f.name,
                median(f.work) * 1e6, median(f.base) * 1e6, f.ratios.front(), mid, f.ratios.back(), Target,
                mid <= Target ? "" : "  OVER");
    return mid <= Target;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)).toStdString(); };
    auto store = std::make_unique<oq::TEditorStore>();

    // The two banks: 500 questions of the editor's usual lengths, and the
    // sample bank, each with its GIFT file.
    std::vector<oq::interchange::TakenQuestion> questions(500);
    for (int k = 0; k < 500; ++k)
        questions[static_cast<std::size_t>(k)].Texts = {
            sampleText(k, 0, 120),
            sampleText(k, 1, 40),
            {sampleText(k, 2, 40), sampleText(k, 3, 35), sampleText(k, 4, 30), sampleText(k, 5, 25)}};
    oq::interchange::AppendToStore(*store, questions);
    store->SaveBank(path("big.dat"), "", 10, 15);
    store->LoadBank(OQ_SOURCE_DIR "/data/test/data.dat");
    store->SaveBank(path("sample.dat"), "mugalim", 10, 15);
    for (const char *name : {"big", "sample"}) {
        store->LoadBank(path(name) + ".dat");
        const auto gift =
            oq::interchange::ExportQuestions(oq::interchange::QuestionsOfStore(*store), oq::interchange::Format::Gift);
        oq::SafeFileWriter out(path(name) + ".gift");
        out.write(gift.Bytes);
        out.commit();
    }

    const auto importOnce = [&](const std::string &gift, const std::string &bank) {
        const auto report = oq::interchange::ImportQuestions(oq::readWholeFile(gift), oq::interchange::Format::Gift);
        store->ClearAll();
        oq::interchange::AppendToStore(*store, report.Taken);
        store->SaveBank(bank, "", 10, 15);
    };
    const auto exportOnce = [&](const std::string &bank, const std::string &gift) {
        store->LoadBank(bank);
        const auto out =
            oq::interchange::ExportQuestions(oq::interchange::QuestionsOfStore(*store), oq::interchange::Format::Gift);
        oq::SafeFileWriter writer(gift);
        writer.write(out.Bytes);
        writer.commit();
    };

    constexpr int Rounds = 31;
    Figures figures[] = {{"import of 500 GIFT questions", {}, {}, {}},
                         {"export of 500 questions to GIFT", {}, {}, {}},
                         {"import of the sample bank's GIFT", {}, {}, {}},
                         {"export of the sample bank to GIFT", {}, {}, {}}};
    bool copied = true;
    for (int round = 0; round < Rounds; ++round) {
        int i = 0;
        for (const char *name : {"big", "sample"}) {
            const std::string gift = path(name) + ".gift";
            const std::string bank = path(name) + ".dat";
            const double imp = seconds([&] { importOnce(gift, path("imported.dat")); });
            const std::string imported = oq::readWholeFile(path("imported.dat"));
            const double impBase = seconds([&] { copied = plainCopy(gift, imported, path("copy")) && copied; });
            figures[i++].add(imp, impBase);
            const double exp = seconds([&] { exportOnce(bank, path("exported.gift")); });
            const std::string exported = oq::readWholeFile(path("exported.gift"));
            const double expBase = seconds([&] { copied = plainCopy(bank, exported, path("copy")) && copied; });
            figures[i++].add(exp, expBase);
        }
    }
    if (!copied || oq::readWholeFile(path("exported.gift")) != oq::readWholeFile(path("sample.gift"))) {
        std::fprintf(stderr, "the files did not survive the rounds\n");
        return 2;
    }
    std::printf("%d paired rounds; baseline: read the same input whole, write the same output atomically\n", Rounds);
    bool ok = true;
    for (Figures &f : figures)
        ok = report(f) && ok;
    return ok ? 0 : 1;
}
