// The editor's load and save: LoadBank against a plain model of its steps
// over the line rules, then SaveBank and a second LoadBank, which must give
// the same records as the first one once the save's own mending is applied
// (line breaks to blanks, a blank before a leading "!", empty answers
// leaving no line); and a second save must write the same bytes again.
//
// Input: the bank file.

#include "editor/editor_store.h"
#include "fuzz_support.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/textfile.h"

#include <array>
#include <memory>

namespace {

using namespace oq::fuzz;
using Texts = std::array<std::string, 6>; // Question, Correct, Answer1 to Answer4

Texts textsOf(const oq::TQuestionRecord &r)
{
    return {r.Question, r.Correct, r.Answer1, r.Answer2, r.Answer3, r.Answer4};
}

// The editor's loading, step by step: the line after the header and
// after a sixth text is a marker unseen; a text that is exactly "!" is the
// next marker, except as the file's last line. Returns false where loading
// must fail (more than 500 records).
bool modelLoad(const std::vector<std::string> &lines, std::vector<Texts> &records)
{
    std::size_t next = 3;
    bool markerPending = true;
    for (;;) {
        if (markerPending) {
            if (next >= lines.size())
                break;
            ++next;
        }
        if (records.size() == oq::TEditorStore::Capacity)
            return false;
        Texts &r = records.emplace_back();
        markerPending = true;
        bool ended = false;
        for (std::string &text : r) {
            text = ModelLine(lines, next++);
            if (next >= lines.size()) {
                ended = true;
                break;
            }
            if (text == "!") {
                text.clear();
                markerPending = false;
                break;
            }
        }
        if (ended)
            break;
    }
    if (records.empty())
        records.emplace_back(); // record 1 is in use after every load
    return true;
}

// What a saved record loads back as.
Texts mended(const Texts &r)
{
    Texts out;
    oq::FileLineText(r[0], out[0]);
    std::size_t k = 1;
    for (std::size_t i = 1; i < r.size(); ++i) {
        std::string line;
        oq::FileLineText(r[i], line);
        if (!line.empty())
            out[k++] = std::move(line);
    }
    return out;
}

std::vector<Texts> recordsOf(const oq::TEditorStore &store)
{
    std::vector<Texts> out;
    const std::int32_t n = store.RecordsInUse();
    for (std::int32_t slot = 1; slot <= n; ++slot) {
        require(store.Records[slot].Number == slot, "record number", std::to_string(slot));
        out.push_back(textsOf(store.Records[slot]));
    }
    for (std::int32_t slot = n + 1; slot <= oq::TEditorStore::Capacity; ++slot)
        require(store.Records[slot].Number == 0 && textsOf(store.Records[slot]) == Texts{}, "slot after N empty");
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const auto store = std::make_unique<oq::TEditorStore>();
    const Scratch &scratch = Scratch::instance();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string path = scratch.write("data.dat", bytes);
    const std::vector<std::string> lines = ModelLines(bytes);

    std::int32_t questions = 0;
    std::int32_t minutes = 0;
    const bool convert = ModelStrToInt(ModelLine(lines, 1), questions) && ModelStrToInt(ModelLine(lines, 2), minutes);
    std::vector<Texts> want;
    const bool fits = modelLoad(lines, want);

    // A load that fails leaves the store as the last one left it.
    const std::vector<Texts> before = recordsOf(*store);
    oq::BankHeader header;
    try {
        header = store->LoadBank(path);
    } catch (const oq::Failure &) {
        require(!convert || !fits, "a bank that loads was refused");
        require(recordsOf(*store) == before, "a failed load changed the store");
        return 0;
    }
    require(convert && fits, "a bank that does not load was taken");
    require(header.QuestionsPerTest == questions && header.Minutes == minutes, "header values");
    require(store->Position == 1, "Position after loading");
    const std::vector<Texts> loaded = recordsOf(*store);
    require(loaded == want, "records as loading reads them");

    const std::string password = oq::ReadPasswordLine(path);
    require(password == ModelLine(lines, 0), "password line");
    const std::string saved1 = scratch.path("saved1.dat");
    store->SaveBank(saved1, password, header.QuestionsPerTest, header.Minutes);

    const oq::BankHeader again = store->LoadBank(saved1);
    require(again.QuestionsPerTest == questions && again.Minutes == minutes, "header values after saving");
    std::vector<Texts> mendedRecords;
    for (const Texts &r : loaded)
        mendedRecords.push_back(mended(r));
    require(recordsOf(*store) == mendedRecords, "records after saving and loading again");
    require(oq::ReadPasswordLine(saved1) == password, "password after saving");

    const std::string saved2 = scratch.path("saved2.dat");
    store->SaveBank(saved2, password, again.QuestionsPerTest, again.Minutes);
    require(oq::readWholeFile(saved1) == oq::readWholeFile(saved2), "a second save writes the same bytes");
    return 0;
}
