#include "cli/commands.h"
#include "cli/json.h"
#include "editor/editor_store.h"

#include <cstdio>
#include <memory>

namespace oq::cli {

namespace {

void expectArgs(const Args &args, std::size_t count)
{
    if (args.size() != count)
        throw UsageError{args.size() < count ? "missing argument" : "too many arguments"};
}

} // namespace

int cmdEditorLoad(const Args &args)
{
    expectArgs(args, 1);
    auto store = std::make_unique<TEditorStore>();
    const BankHeader header = store->LoadBank(args[0]);

    JsonWriter json(stdout);
    json.beginObject();
    json.key("questionsPerTest").value(header.QuestionsPerTest);
    json.key("minutes").value(header.Minutes);
    json.key("records").beginArray();
    const std::int32_t count = store->RecordsInUse();
    for (std::int32_t slot = 1; slot <= count; ++slot) {
        const TQuestionRecord &record = store->Records[slot];
        json.beginObject();
        json.key("number").value(record.Number);
        json.key("question").bytesValue(record.Question);
        json.key("correct").bytesValue(record.Correct);
        json.key("answers").beginArray();
        for (const std::string *answer : {&record.Answer1, &record.Answer2, &record.Answer3, &record.Answer4})
            json.bytesValue(*answer);
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.finish();
    return 0;
}

int cmdEditorSave(const Args &args)
{
    expectArgs(args, 2);
    auto store = std::make_unique<TEditorStore>();
    const BankHeader header = store->LoadBank(args[0]);
    // The exit with nothing edited: the memos hold record 1 as loading showed
    // it, and the spin edits the two header values.
    const std::string password = ReadPasswordLine(args[0]);
    store->SaveBank(args[1], password, header.QuestionsPerTest, header.Minutes);
    return 0;
}

} // namespace oq::cli
