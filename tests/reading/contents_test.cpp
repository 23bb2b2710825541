#include "platform/failure.h"
#include "reading/contents.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using oq::ContentsTree;

// A plain tree: nodes in the order added, each knowing its parent. The
// depth-first walk of the children lists shows where the nodes really went.
class PlainTree final : public ContentsTree {
public:
    struct Node {
        int parent;
        std::string text;
        std::vector<int> children;
    };
    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<int> expanded;
    std::vector<int> failing;

    void clear() override
    {
        nodes.clear();
        roots.clear();
    }
    int nodeCount() const override { return static_cast<int>(nodes.size()); }
    void addNode(int parent, const std::string &text) override
    {
        const int n = nodeCount();
        nodes.push_back({parent, text, {}});
        (parent == TopLevel ? roots : nodes.at(static_cast<std::size_t>(parent)).children).push_back(n);
    }
    void expandNode(int index) override
    {
        expanded.push_back(index);
        for (int f : failing)
            if (f == index)
                throw std::runtime_error("will not open");
    }

    // "depth:text" per node in depth-first order, with the node's number
    // checked against its place in that order.
    std::vector<std::string> walk() const
    {
        std::vector<std::string> out;
        walk(roots, 0, out);
        return out;
    }

private:
    void walk(const std::vector<int> &ids, int depth, std::vector<std::string> &out) const
    {
        for (int id : ids) {
            EXPECT_EQ(id, static_cast<int>(out.size())) << "a node's number is its depth-first index";
            out.push_back(std::to_string(depth) + ":" + nodes.at(static_cast<std::size_t>(id)).text);
            walk(nodes.at(static_cast<std::size_t>(id)).children, depth + 1, out);
        }
    }
};

struct Case {
    const char *name;
    std::string bytes;
    std::vector<std::string> tree; // depth:text in depth-first order
    const char *error;             // nullptr when the whole file loads
};

class LoadContentsTest : public ::testing::TestWithParam<Case> {};

TEST_P(LoadContentsTest, BuildsTheTreeLineByLine)
{
    const Case &c = GetParam();
    PlainTree tree;
    tree.addNode(ContentsTree::TopLevel, "left over from before");
    std::string error;
    try {
        oq::LoadContents(tree, c.bytes);
    } catch (const oq::Failure &f) {
        error = f.message().toStdString();
    }
    EXPECT_EQ(tree.walk(), c.tree);
    EXPECT_EQ(error, c.error ? c.error : "");
}

using namespace std::string_literals;

const Case cases[] = {
    {"FiveLines", "A\r\n B\r\n  C\r\n\tD\r\nE\r\n", {"0:A", "1:B", "2:C", "1:D", "0:E"}, nullptr},
    {"ClimbToDepthOne", "A\r\n B\r\n  C\r\n D\r\n", {"0:A", "1:B", "2:C", "1:D"}, nullptr},
    {"ClimbToTop", "A\n B\n  C\nD", {"0:A", "1:B", "2:C", "0:D"}, nullptr},
    {"EmptyLineMakesNextAnError",
     "A\r\n B\r\n\r\n  C\r\n\tD\r\nE\r\n",
     {"0:A", "1:B", "0:"},
     "Invalid level (2) for item \"C\""},
    {"FirstLineIndented", "  A\r\n  B\r\n", {"0:A"}, "Invalid level (2) for item \"B\""},
    {"TabsAndSpacesCountAlike",
     "A\n\tB\n \tC\n\t D\n\t \t E",
     {"0:A", "1:B", "2:C", "2:D"},
     "Invalid level (4) for item \"E\""},
    {"BlanksOnlyLine", "A\n B\n \t\nC\n  \n", {"0:A", "1:B", "2:", "0:C"}, "Invalid level (2) for item \"\""},
    {"TrailingBlanksKept", "A \t\n B  ", {"0:A \t", "1:B  "}, nullptr},
    {"LoneCR", "A\r B\r  C", {"0:A", "1:B", "2:C"}, nullptr},
    {"LoneLF", "A\n B\n  C\n", {"0:A", "1:B", "2:C"}, nullptr},
    {"MixedBreaks", "A\r\n B\r  C\nD", {"0:A", "1:B", "2:C", "0:D"}, nullptr},
    {"LFCRIsTwoBreaks", "A\n\rB\n\r", {"0:A", "0:", "0:B", "0:"}, nullptr},
    {"CRCRIsTwoBreaks", "A\r\rB", {"0:A", "0:", "0:B"}, nullptr},
    {"BreakAtEndAddsNoLine", "A\r\n", {"0:A"}, nullptr},
    {"EmptyLastLineBeforeEnd", "A\r\n\r\n", {"0:A", "0:"}, nullptr},
    {"OnlyABreak", "\r\n", {"0:"}, nullptr},
    {"ByteZeroEndsText", "A\r\n B\0\r\n  C\r\n"s, {"0:A", "1:B"}, nullptr},
    {"ByteZeroHidesAnError", "A\r\n\0   C\r\n"s, {"0:A"}, nullptr},
    {"ByteZeroFirst", "\0A\r\n"s, {}, nullptr},
    {"EmptyFile", "", {}, nullptr},
    {"ByteOrderMarkIsText",
     "\xEF\xBB\xBF"
     "A",
     {"0:\xEF\xBB\xBF"
      "A"},
     nullptr},
    {"KazakhBytesInError", "A\n  \xB2\xE0\xE7", {"0:A"}, "Invalid level (2) for item \"\xD0\x86\xD0\xB0\xD0\xB7\""},
};

INSTANTIATE_TEST_SUITE_P(Contents, LoadContentsTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case> &row) { return std::string(row.param.name); });

TEST(LoadContentsFile, ReadsTheFileAndNamesLessons)
{
    PlainTree tree;
    oq::LoadContentsFile(tree, oq::ContentsPath(OQ_TEST_DATA "/reading/base"));
    EXPECT_EQ(tree.walk(), (std::vector<std::string>{"0:A", "1:B", "2:C", "1:D", "0:E"}));
    // D is the fourth node: its lesson is t3.htm.
    EXPECT_EQ(tree.nodes.at(3).text, "D");
    EXPECT_EQ(oq::LessonPath("/base", 3), "/base/teor/t3.htm");
    EXPECT_EQ(oq::LessonPath("/base", 10), "/base/teor/t10.htm");
}

TEST(LoadContentsFile, CannotOpenNamesPathAndReason)
{
    struct {
        std::string path;
        int err;
    } const rows[] = {
        {OQ_TEST_DATA "/reading/no-such-folder/teor/maz.txt", ENOENT},
        {OQ_TEST_DATA "/reading/base/teor/no-such-file.txt", ENOENT},
        {OQ_TEST_DATA "/reading/base/teor", EISDIR},
    };
    for (const auto &row : rows) {
        PlainTree tree;
        try {
            oq::LoadContentsFile(tree, row.path);
            ADD_FAILURE() << row.path << " loaded";
        } catch (const oq::Failure &f) {
            EXPECT_EQ(f.message().toStdString(), "Cannot open file \"" + row.path + "\". " + std::strerror(row.err));
        }
        EXPECT_TRUE(tree.nodes.empty());
    }
}

TEST(ExpandContents, LastToFirstPassingOverFailures)
{
    PlainTree tree;
    oq::LoadContents(tree, "A\n B\n  C\nD\n");
    tree.failing = {3, 1};
    oq::ExpandContents(tree);
    EXPECT_EQ(tree.expanded, (std::vector<int>{3, 2, 1, 0}));

    PlainTree empty;
    oq::ExpandContents(empty);
    EXPECT_TRUE(empty.expanded.empty());
}

} // namespace
