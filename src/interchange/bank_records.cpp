#include "interchange/bank_records.h"

#include <cassert>

namespace oq::interchange {

namespace {

bool isEmpty(const TQuestionRecord &r)
{
    return r.Question.empty() && r.Correct.empty() && r.Answer1.empty() && r.Answer2.empty() && r.Answer3.empty() &&
           r.Answer4.empty();
}

// The records that hold questions: a load of a bank without blocks, or the
// deletion of the last record, leaves one empty record that is none.
std::int32_t questionsHeld(const TEditorStore &store)
{
    const std::int32_t n = store.RecordsInUse();
    if (n <= 1 && isEmpty(store.Records[1]))
        return 0;
    return n == 0 ? 1 : n;
}

// As the save writes the text; most texts are a line already.
void lineOf(const std::string &text, std::string &line)
{
    if (text.find_first_of("\r\n\x1a") == std::string::npos && (text.empty() || text.front() != '!'))
        line = text;
    else
        FileLineText(text, line);
}

} // namespace

std::vector<BankQuestion> QuestionsOfStore(const TEditorStore &store)
{
    std::vector<BankQuestion> out;
    const std::int32_t n = questionsHeld(store);
    for (std::int32_t slot = 1; slot <= n; ++slot) {
        const TQuestionRecord &r = store.Records[slot];
        BankQuestion q;
        lineOf(r.Question, q.Question);
        lineOf(r.Correct, q.Correct);
        for (const std::string *answer : {&r.Answer1, &r.Answer2, &r.Answer3, &r.Answer4}) {
            std::string line;
            lineOf(*answer, line);
            if (!line.empty())
                q.Wrong.push_back(std::move(line));
        }
        out.push_back(std::move(q));
    }
    return out;
}

std::int32_t RoomInStore(const TEditorStore &store)
{
    return TEditorStore::Capacity - questionsHeld(store);
}

std::int32_t AppendToStore(TEditorStore &store, const std::vector<TakenQuestion> &questions)
{
    assert(static_cast<std::int32_t>(questions.size()) <= RoomInStore(store));
    std::int32_t slot = questionsHeld(store);
    if (slot == 1)
        store.Records[1].Number = 1; // a record of the deleted table's typed memos
    const std::int32_t first = slot + 1;
    for (const TakenQuestion &q : questions) {
        TQuestionRecord &r = store.Records[++slot];
        r.clear();
        r.Number = slot;
        r.Question = q.Texts.Question;
        r.Correct = q.Texts.Correct;
        std::string *answers[] = {&r.Answer1, &r.Answer2, &r.Answer3, &r.Answer4};
        for (std::size_t k = 0; k < q.Texts.Wrong.size() && k < 4; ++k)
            *answers[k] = q.Texts.Wrong[k];
    }
    return first;
}

} // namespace oq::interchange
