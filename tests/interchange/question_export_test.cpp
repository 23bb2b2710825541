#include "interchange/bank_records.h"
#include "interchange/question_export.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using oq::interchange::BankQuestion;
using oq::interchange::ExportQuestions;
using oq::interchange::Format;
using oq::interchange::LeftOutReason;

// Қосу, Өшіру, нені as bank bytes.
const std::string Add = "\xB2\xEE\xF1\xF3";
const std::string Erase = "\xB4\xF8i\xF0\xF3";
const std::string What = "\xED\xE5\xED\x69";

} // namespace

namespace oq::interchange {
void PrintTo(const BankQuestion &q, std::ostream *os)
{
    *os << q.Question << " | " << q.Correct;
    for (const auto &w : q.Wrong)
        *os << " | " << w;
}
} // namespace oq::interchange

namespace {

TEST(Export, WritesEachFormatInUtf8WithTheKazakhLetters)
{
    const std::vector<BankQuestion> bank = {{What + " {1:2}?", Add, {Erase, "Windows, \"x\""}}};
    EXPECT_EQ(ExportQuestions(bank, Format::Gift).Bytes,
              "::1::нені \\{1\\:2\\}? {\n=Қосу\n~Өшіру\n~Windows, \"x\"\n}\n\n");
    EXPECT_EQ(ExportQuestions(bank, Format::Aiken).Bytes,
              "нені {1:2}?\nA) Қосу\nB) Өшіру\nC) Windows, \"x\"\nANSWER: A\n\n");
    EXPECT_EQ(ExportQuestions(bank, Format::Csv).Bytes, "\xEF\xBB\xBFquestion,correct,wrong1,wrong2,wrong3,wrong4\r\n"
                                                        "нені {1:2}?,Қосу,Өшіру,\"Windows, \"\"x\"\"\",,\r\n");
    EXPECT_EQ(
        ExportQuestions(bank, Format::MoodleXml).Bytes,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
        "  <question type=\"multichoice\">\n"
        "    <name>\n      <text>1</text>\n    </name>\n"
        "    <questiontext format=\"plain_text\">\n      <text>нені {1:2}?</text>\n    </questiontext>\n"
        "    <answer fraction=\"100\" format=\"plain_text\">\n      <text>Қосу</text>\n    </answer>\n"
        "    <answer fraction=\"0\" format=\"plain_text\">\n      <text>Өшіру</text>\n    </answer>\n"
        "    <answer fraction=\"0\" format=\"plain_text\">\n      <text>Windows, &quot;x&quot;</text>\n    </answer>\n"
        "    <single>true</single>\n    <shuffleanswers>1</shuffleanswers>\n"
        "    <answernumbering>abc</answernumbering>\n  </question>\n</quiz>\n");
}

// Texts a format cannot hold are reported with their block and left out.
TEST(Export, LeavesOutWhatAFormatCannotHold)
{
    const std::vector<BankQuestion> bank = {{"A) first", "a", {"b"}},
                                            {"ANSWER: B", "a", {"b"}},
                                            {"Q", "", {"b"}},
                                            {"ctl\x01", "a", {"b"}},
                                            {"ok", "a", {"b"}}};
    const auto aiken = ExportQuestions(bank, Format::Aiken);
    EXPECT_EQ(aiken.Written, 2);
    ASSERT_EQ(aiken.LeftOut.size(), 3u);
    EXPECT_EQ(aiken.LeftOut[0].Block, 1);
    EXPECT_EQ(aiken.LeftOut[0].Why, LeftOutReason::BeginsLikeOption);
    EXPECT_EQ(aiken.LeftOut[1].Block, 2);
    EXPECT_EQ(aiken.LeftOut[2].Block, 3);
    EXPECT_EQ(aiken.LeftOut[2].Why, LeftOutReason::EmptyText);
    const auto xml = ExportQuestions(bank, Format::MoodleXml);
    EXPECT_EQ(xml.Written, 4);
    ASSERT_EQ(xml.LeftOut.size(), 1u);
    EXPECT_EQ(xml.LeftOut[0].Block, 4);
    EXPECT_EQ(xml.LeftOut[0].Why, LeftOutReason::ControlCharacter);
}

// Export then import gives the same blocks, byte for byte, in every format:
// the texts below are the ones each format has a mark or a trap for.
TEST(Export, ImportGivesBackTheSameBlocks)
{
    const std::vector<BankQuestion> bank = {
        {What + " \xB8\xBF\xB0 Windows", Add, {Erase}},
        {"~=#{}:\\ and \\n", "=x", {"~y", "#z", "{", "}"}},
        {"::title:: [html]<b>x</b>", "[html]<i>", {"%50%w", "[plain]p", "->"}},
        {"a, b; \"c\"  two  blanks\tand a tab", "T", {"F"}},
        {"//not a comment", "$CATEGORY: x", {"_____", "ANSWER: A", "A) b"}},
        {"x\x98y &amp; &lt;", "B. c", {"question,correct,wrong1"}},
        {"a!", "?!", {"x !"}},
        {"</quiz>", "</text>", {"]]>", "<p>&amp;"}},
    };
    for (Format f : {Format::Gift, Format::Aiken, Format::MoodleXml, Format::Csv}) {
        const auto out = ExportQuestions(bank, f);
        EXPECT_TRUE(out.LeftOut.empty()) << oq::interchange::FormatName(f);
        const auto back = oq::interchange::ImportQuestions(out.Bytes, f);
        EXPECT_TRUE(back.Left.empty()) << oq::interchange::FormatName(f) << " " << back.Left.size() << " "
                                       << (back.Left.empty() ? "" : back.Left[0].Detail.toStdString()) << out.Bytes;
        ASSERT_EQ(back.Taken.size(), bank.size()) << oq::interchange::FormatName(f);
        for (std::size_t k = 0; k < bank.size(); ++k)
            EXPECT_EQ(back.Taken[k].Texts, bank[k]) << oq::interchange::FormatName(f) << " block " << k + 1;
        // Detected, too.
        EXPECT_EQ(oq::interchange::ImportQuestions(out.Bytes).SourceFormat, f);
    }
}

bool inRoundTripDomain(const BankQuestion &q)
{
    std::vector<const std::string *> texts{&q.Question, &q.Correct};
    for (const auto &w : q.Wrong)
        texts.push_back(&w);
    if (q.Wrong.empty() || q.Wrong.size() > 4)
        return false;
    for (const std::string *t : texts)
        if (t->empty() || t->front() == ' ' || t->back() == ' ' || t->find('\xAB') != std::string::npos)
            return false;
    return true;
}

TEST(Export, TheSampleBankComesBack)
{
    auto store = std::make_unique<oq::TEditorStore>();
    store->LoadBank(OQ_SOURCE_DIR "/data/test/data.dat");
    std::vector<BankQuestion> bank;
    for (const BankQuestion &q : oq::interchange::QuestionsOfStore(*store))
        if (inRoundTripDomain(q))
            bank.push_back(q);
    ASSERT_GT(bank.size(), 60u);
    for (Format f : {Format::Gift, Format::Aiken, Format::MoodleXml, Format::Csv}) {
        const auto out = ExportQuestions(bank, f);
        const auto back = oq::interchange::ImportQuestions(out.Bytes, f);
        ASSERT_EQ(back.Taken.size() + out.LeftOut.size(), bank.size()) << oq::interchange::FormatName(f);
        std::size_t left = 0;
        for (std::size_t k = 0, t = 0; k < bank.size(); ++k) {
            if (left < out.LeftOut.size() && out.LeftOut[left].Block == static_cast<int>(k) + 1) {
                ++left;
                continue;
            }
            EXPECT_EQ(back.Taken[t++].Texts, bank[k]) << oq::interchange::FormatName(f) << " block " << k + 1;
        }
    }
}

TEST(Export, AppendingFillsTheTableAfterItsLastRecord)
{
    auto store = std::make_unique<oq::TEditorStore>();
    EXPECT_EQ(oq::interchange::RoomInStore(*store), 500); // the empty only record holds no question
    std::vector<oq::interchange::TakenQuestion> taken(2);
    taken[0].Texts = {"q1", "c", {"w1", "w2", "w3", "w4"}};
    taken[1].Texts = {"q2", "c", {"w"}};
    EXPECT_EQ(oq::interchange::AppendToStore(*store, taken), 1);
    EXPECT_EQ(store->RecordsInUse(), 2);
    EXPECT_EQ(oq::interchange::AppendToStore(*store, taken), 3);
    EXPECT_EQ(store->Records[4].Number, 4);
    EXPECT_EQ(store->Records[4].Answer1, "w");
    EXPECT_EQ(store->Records[3].Answer4, "w4");
    EXPECT_EQ(oq::interchange::RoomInStore(*store), 496);
    store->Records[2].Answer2 = "line\r\nbreak";
    const auto questions = oq::interchange::QuestionsOfStore(*store);
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[1].Wrong, (std::vector<std::string>{"w", "line break"}));
}

} // namespace
