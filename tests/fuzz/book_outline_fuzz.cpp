// The author's outline reader (contents.txt of the book tool) on any bytes:
// it never fails but by its notes, and what it accepts is an outline the
// reading page's loader reads back as the same tree: one node a title, each
// at its level under the right parent, no empty node and no line break or
// byte 0 inside a title.
//
// Input: contents.txt.

#include "book/outline.h"
#include "fuzz_support.h"
#include "reading/contents.h"

namespace {

using namespace oq::fuzz;

class Tree final : public oq::ContentsTree {
public:
    std::vector<int> parents;
    void clear() override { parents.clear(); }
    int nodeCount() const override { return static_cast<int>(parents.size()); }
    void addNode(int parent, const std::string &text) override
    {
        require(!text.empty(), "an empty node");
        parents.push_back(parent);
    }
    void expandNode(int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const oq::book::Outline outline = oq::book::ReadOutline(bytes);
    require(!outline.entries.empty() || !outline.errors.empty(), "no titles and no note of it");
    for (const auto &e : outline.errors)
        require(e.line >= 0 && !e.text.isEmpty(), "a note with no text");
    if (!outline.errors.empty())
        return 0;

    std::vector<int> branch; // the last title's number at each level
    std::vector<int> wantParents;
    int lastLine = 0;
    for (std::size_t i = 0; i < outline.entries.size(); ++i) {
        const auto &e = outline.entries[i];
        require(e.line > lastLine, "titles in line order");
        lastLine = e.line;
        require(!e.title.isEmpty() && e.title == e.title.trimmed(), "a trimmed title");
        require(!e.source.isEmpty(), "a lesson source");
        require(e.bankTitle.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "a break in a title");
        require(e.level >= 0 && e.level <= static_cast<int>(branch.size()), "a level jump accepted");
        branch.resize(static_cast<std::size_t>(e.level));
        wantParents.push_back(e.level == 0 ? oq::ContentsTree::TopLevel : branch.back());
        branch.push_back(static_cast<int>(i));
    }
    Tree tree;
    oq::LoadContents(tree, oq::book::ContentsFileBytes(outline.entries));
    require(tree.parents == wantParents, "the contents file reads back as the outline");
    return 0;
}
