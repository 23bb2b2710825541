// The editor page's record and its four moves, against a plain-string page.

#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace oq;
using namespace oq::test;

namespace {

enum class Move { Back, Next, Add, Delete };

struct MoveCase {
    const char *name;
    int count;    // records in use before
    int position; // and the one shown
    Move move;
    int wantPosition;
    int wantCount;
    bool wantShown;                                         // the move showed a record
    std::string wantNumber;                                 // in the caption, when shown
    std::string wantMemo;                                   // the question memo afterwards
    std::vector<std::pair<int, std::string>> wantQuestions; // slot, question afterwards
};

void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}

// The memos of the shown record hold "typed" when a move is pressed.
const MoveCase MoveTable[] = {
    {"BackOnRecord1", 10, 1, Move::Back, 1, 10, false, "", "typed", {{1, "q1"}}},
    {"BackOn3Of10", 10, 3, Move::Back, 2, 10, true, "2", "q2", {{3, "typed"}, {2, "q2"}}},
    {"NextOn3Of10", 10, 3, Move::Next, 4, 10, true, "4", "q4", {{3, "typed"}}},
    {"NextOnLast", 10, 10, Move::Next, 10, 10, false, "", "typed", {{10, "q10"}}},
    {"NextOn500StoresAndShowsItAgain", 500, 500, Move::Next, 500, 500, true, "500", "typed", {{500, "typed"}}},
    {"AddOn3Of10", 10, 3, Move::Add, 11, 11, true, "11", "", {{3, "typed"}, {11, ""}}},
    {"AddOnLast", 10, 10, Move::Add, 11, 11, true, "11", "", {{10, "typed"}}},
    {"AddWithAll500InUseOnlyStores", 500, 250, Move::Add, 250, 500, false, "", "typed", {{250, "typed"}}},
    {"DeleteOn4Of10", 10, 4, Move::Delete, 3, 9, true, "3", "q3", {{3, "q3"}, {4, "q5"}, {9, "q10"}}},
    {"DeleteOn1Of10", 10, 1, Move::Delete, 1, 9, true, "1", "q2", {{1, "q2"}, {9, "q10"}}},
    {"DeleteOnLast", 10, 10, Move::Delete, 9, 9, true, "9", "q9", {{9, "q9"}}},
    {"DeleteOn500", 500, 500, Move::Delete, 499, 499, true, "499", "q499", {{499, "q499"}}},
    {"DeleteOn1Of500", 500, 1, Move::Delete, 1, 499, true, "1", "q2", {{1, "q2"}, {499, "q500"}}},
    {"DeleteTheOnlyRecord", 1, 1, Move::Delete, 1, 0, true, "0", "", {}},
};

class MoveCases : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveCases, PositionNumbersAndTexts)
{
    const MoveCase &c = GetParam();
    auto store = std::make_unique<TEditorStore>();
    fillStore(*store, c.count);
    store->Position = c.position;
    StringView view;
    store->ShowCurrentRecord(view);
    view.typeAll("typed");
    view.shows = 0;

    switch (c.move) {
    case Move::Back:
        store->Back(view);
        break;
    case Move::Next:
        store->Next(view);
        break;
    case Move::Add:
        store->Add(view);
        break;
    case Move::Delete:
        store->Delete(view);
        break;
    }

    EXPECT_EQ(store->Position, c.wantPosition);
    EXPECT_EQ(view.shows, c.wantShown ? 1 : 0);
    if (c.wantShown) {
        EXPECT_EQ(view.caption, CaptionPrefix + c.wantNumber);
    }
    EXPECT_EQ(view.memos[0], c.wantMemo);
    for (const auto &[slot, question] : c.wantQuestions)
        EXPECT_EQ(store->Records[slot].Question, question) << "slot " << slot;

    // The records in use stay slots 1 to N numbered 1 to N, and every slot
    // after them empty.
    ASSERT_EQ(store->RecordsInUse(), c.wantCount);
    for (int k = 1; k <= TEditorStore::Capacity; ++k) {
        const TQuestionRecord &r = store->Records[k];
        if (k <= c.wantCount) {
            ASSERT_EQ(r.Number, k);
        } else {
            ASSERT_EQ(r.Number, 0) << "slot " << k;
            ASSERT_EQ(texts(r), texts(TQuestionRecord{})) << "slot " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, MoveCases, ::testing::ValuesIn(MoveTable),
                         [](const auto &p) { return std::string(p.param.name); });

TEST(EditorMoves, DeleteMovesEveryTextAlong)
{
    auto store = std::make_unique<TEditorStore>();
    fillStore(*store, 10);
    store->Position = 4;
    StringView view;
    store->Delete(view);
    for (int k = 4; k <= 9; ++k) {
        const std::string n = std::to_string(k + 1);
        EXPECT_EQ(texts(store->Records[k]), (std::vector<std::string>{"q" + n, "c" + n, "a" + n + ".1", "a" + n + ".2",
                                                                      "a" + n + ".3", "a" + n + ".4"}));
    }
}

TEST(EditorMoves, AddAfterTheOnlyRecordWasDeletedMakesRecord1Again)
{
    auto store = std::make_unique<TEditorStore>();
    fillStore(*store, 1);
    StringView view;
    store->Delete(view);
    ASSERT_EQ(store->RecordsInUse(), 0);

    store->Add(view);
    EXPECT_EQ(store->Position, 1);
    EXPECT_EQ(store->RecordsInUse(), 1);
    EXPECT_EQ(view.caption, CaptionPrefix + "1");

    view.typeAll("second");
    store->Add(view);
    EXPECT_EQ(store->Position, 2);
    EXPECT_EQ(store->RecordsInUse(), 2);
    EXPECT_EQ(store->Records[1].Question, "second");
    EXPECT_EQ(store->Records[2].Number, 2);
}

TEST(EditorMoves, TextTypedIntoTheEmptiedStoreBecomesTheAddedRecord)
{
    auto store = std::make_unique<TEditorStore>();
    fillStore(*store, 1);
    StringView view;
    store->Delete(view);
    view.typeAll("typed after deleting");
    store->Add(view);
    EXPECT_EQ(store->Records[1].Question, "typed after deleting");
    EXPECT_EQ(view.memos[0], "typed after deleting");
}

// ---------------------------------------------------------------------------

TEST(EditorRecord, ShowTurnsEveryLineBreakIntoCrLf)
{
    auto store = std::make_unique<TEditorStore>();
    fillStore(*store, 2);
    store->Position = 2;
    store->Records[2].Question = "a\nb\rc\r\nd\n\n";
    StringView view;
    store->ShowCurrentRecord(view);
    EXPECT_EQ(view.caption, CaptionPrefix + "2");
    EXPECT_EQ(view.memos[0], "a\r\nb\r\nc\r\nd\r\n\r\n");
    EXPECT_EQ(view.memos[1], "c2");
    EXPECT_EQ(view.memos[5], "a2.4");
}

TEST(EditorRecord, StoreKeepsLongTextsAndLineBreaks)
{
    auto store = std::make_unique<TEditorStore>();
    fillStore(*store, 3);
    store->Position = 2;
    StringView view;
    const std::string longText(1000, '\xE0');
    view.memos = {longText, "line 1\r\nline 2", "", "x", "", "\xB2"};
    store->StoreCurrentRecord(view);
    EXPECT_EQ(store->Records[2].Number, 2);
    EXPECT_EQ(texts(store->Records[2]), (std::vector<std::string>{longText, "line 1\r\nline 2", "", "x", "", "\xB2"}));

    StringView again;
    store->ShowCurrentRecord(again);
    EXPECT_EQ(again.memos, view.memos);
}

} // namespace
