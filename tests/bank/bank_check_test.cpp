// The bank check's report of a last line "!": the test counts it as a block
// of its own, while the editor keeps it as a text of the record before and
// saves it back as " !", so that opening and closing the editor would
// change what the test asks.

#include "bank/bank_check.h"
#include "bank/bank_fixture.h"
#include "editor/editor_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace oq::test;

struct LastLineCase {
    const char *name;
    std::string bank;
    std::vector<std::size_t> reported; // the lines check reports
    bool editorChangesTheTest;         // opening and closing the editor changes what the test asks
};

void PrintTo(const LastLineCase &c, std::ostream *os)
{
    *os << c.name;
}

const std::string LastBang =
    "the last line \"!\" is an empty block to the test, but the editor keeps it as a text and saves it as \" !\"";

// Each block as the test loads it: question, correct answer, other answers.
std::vector<std::vector<std::string>> testBlocks(const std::string &path)
{
    oq::TQuestionBank bank(path);
    oq::TRecordingPage page;
    bank.ScanBank(page);
    std::vector<std::vector<std::string>> blocks;
    for (std::uint16_t k = 1; k <= bank.BlockCount; ++k) {
        bank.ClearQuestion();
        std::vector<std::string> block{bank.LoadBlock(k) ? "loaded" : "passed over", bank.surak.Question,
                                       bank.surak.Correct[1]};
        for (std::uint16_t i = 1; i <= bank.OtherCount; ++i)
            block.push_back(bank.surak.Answers[i]);
        blocks.push_back(block);
    }
    return blocks;
}

bool editorChangesTheTest(const TempFolder &dir, const std::string &path)
{
    auto store = std::make_unique<oq::TEditorStore>();
    const oq::BankHeader h = store->LoadBank(path);
    const std::string saved = dir.path("saved.dat");
    store->SaveBank(saved, oq::ReadPasswordLine(path), h.QuestionsPerTest, h.Minutes);
    return testBlocks(path) != testBlocks(saved);
}

class LastMarkerLine : public ::testing::TestWithParam<LastLineCase> {};

TEST_P(LastMarkerLine, IsReportedWhereTheEditorKeepsItAsAText)
{
    TempFolder dir;
    const auto problems = oq::CheckBank(dir.write("data.dat", GetParam().bank));
    std::vector<std::size_t> reported;
    for (const auto &p : problems) {
        reported.push_back(p.Line);
        if (p.What.rfind("the last line", 0) == 0) {
            EXPECT_EQ(p.What, LastBang);
        }
    }
    EXPECT_EQ(reported, GetParam().reported);
    EXPECT_EQ(editorChangesTheTest(dir, dir.path("data.dat")), GetParam().editorChangesTheTest);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LastMarkerLine,
    ::testing::Values(
        // The editor reads it as record 1's first other answer.
        LastLineCase{"after_the_correct_answer", header("1", "1") + lines({"!", "Q", "C", "!"}), {7}, true},
        LastLineCase{"without_a_line_end", header("1", "1") + "!\r\nQ\r\nC\r\n!", {7}, true},
        LastLineCase{"before_ctrl_z", header("1", "1") + lines({"!", "Q", "C", "a", "!"}) + "\x1A" + "tail", {8}, true},
        // A block passed over by the test: the editor takes it as the correct
        // answer (and writes the marker "!x" as "!", reported at line 4).
        LastLineCase{"after_a_marker_the_test_passes_over", header("1", "1") + lines({"!x", "Q", "!"}), {4, 6}, true},
        // After six texts the editor takes it for a marker, as the test does.
        LastLineCase{"after_six_texts", header("1", "1") + lines({"!", "Q", "C", "a", "b", "c", "d", "!"}), {}, false},
        // Not the last line: a marker to both.
        LastLineCase{"followed_by_a_block", header("1", "1") + lines({"!", "Q", "C", "!", "Q2", "C2"}), {}, false}),
    [](const auto &p) { return std::string(p.param.name); });

} // namespace
