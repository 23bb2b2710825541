// The editor's load and save of a full bank (500 records) against the least
// any atomic save of the same bytes costs: reading them whole, writing them
// to a temporary file, one sync to the disk and a rename.

#include "editor/editor_store.h"
#include "platform/textfile.h"

#include <QSaveFile>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string sampleText(int record, int field, std::size_t length)
{
    // Windows-1251 letters (Kazakh bytes among them) and blanks.
    static const char Letters[] = "\xD1\xBD\xF0\xE0\xBA\xE1\xE5\xF0\xB2\xEE\xF1\xF3 \xF2\xE5\xF1\xF2";
    std::string t;
    t.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        t += Letters[(static_cast<std::size_t>(record * 7 + field * 3) + i) % (sizeof Letters - 1)];
    return t;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const std::string bank = dir.filePath("data.dat").toStdString();
    const std::string copy = dir.filePath("copy.dat").toStdString();

    auto store = std::make_unique<oq::TEditorStore>();
    for (std::int32_t k = 1; k <= oq::TEditorStore::Capacity; ++k) {
        store->Records[k] = {k,
                             sampleText(k, 0, 120),
                             sampleText(k, 1, 40),
                             sampleText(k, 2, 40),
                             sampleText(k, 3, 35),
                             sampleText(k, 4, 30),
                             sampleText(k, 5, 25)};
    }
    store->SaveBank(bank, "\xCF\xE0\xF0\xEE\xEB\xFC", 10, 15);
    const std::size_t bytes = oq::readWholeFile(bank).size();

    constexpr int Rounds = 41;
    std::vector<double> editor;
    std::vector<double> plain;
    for (int round = 0; round < Rounds; ++round) {
        auto t0 = Clock::now();
        const oq::BankHeader h = store->LoadBank(bank);
        store->SaveBank(bank, oq::ReadPasswordLine(bank), h.QuestionsPerTest, h.Minutes);
        auto t1 = Clock::now();
        editor.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());

        t0 = Clock::now();
        const std::string data = oq::readWholeFile(bank);
        QSaveFile out(QString::fromStdString(copy));
        if (!out.open(QIODevice::WriteOnly) || out.write(data.data(), qint64(data.size())) != qint64(data.size()) ||
            !out.commit()) {
            std::fprintf(stderr, "baseline write failed\n");
            return 1;
        }
        t1 = Clock::now();
        plain.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (store->RecordsInUse() != oq::TEditorStore::Capacity || oq::readWholeFile(copy) != oq::readWholeFile(bank)) {
        std::fprintf(stderr, "the bank did not survive the rounds\n");
        return 1;
    }

    const double e = median(editor);
    const double p = median(plain);
    const double ratio = e / p;
    std::printf("editor LoadBank+SaveBank of 500 records (%zu bytes): %.0f us (median of %d)\n", bytes, e, Rounds);
    std::printf("plain read + atomic write with one sync of the same bytes: %.0f us\n", p);
    std::printf("ratio %.2f (target at most 3)\n", ratio);
    return ratio <= 3.0 ? 0 : 1;
}
