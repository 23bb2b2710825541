// The contents-file loader against a plain model of its rules: the lines
// (CR LF, a lone LF and a lone CR each end one; a byte 0 ends the text), one
// node per line, the level from the leading blanks and tabs, and the level
// error that keeps the nodes before it. The same bytes read from a file give
// the same tree, and expanding opens every node, passing over those that
// fail.
//
// Input: the contents file.

#include "fuzz_support.h"
#include "platform/cp1251.h"
#include "platform/failure.h"
#include "reading/contents.h"

#include <QString>

#include <stdexcept>

namespace {

using namespace oq::fuzz;

struct Node {
    int parent;
    std::string text;
    bool operator==(const Node &o) const { return parent == o.parent && text == o.text; }
};

class RecordingTree final : public oq::ContentsTree {
public:
    std::vector<Node> nodes;
    std::vector<int> expanded;
    unsigned failEvery = 0; // expanding every failEvery-th node throws

    void clear() override { nodes.clear(); }
    int nodeCount() const override { return static_cast<int>(nodes.size()); }
    void addNode(int parent, const std::string &text) override
    {
        require(parent == TopLevel || (parent >= 0 && parent < nodeCount()), "parent is an earlier node");
        nodes.push_back({parent, text});
    }
    void expandNode(int index) override
    {
        expanded.push_back(index);
        if (failEvery != 0 && static_cast<unsigned>(index) % failEvery == 0)
            throw std::runtime_error("will not open");
    }
};

std::vector<std::string> modelLines(const std::string &bytes)
{
    std::vector<std::string> lines;
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The nodes the loader must make, and the level error's message if any.
std::vector<Node> modelTree(const std::vector<std::string> &lines, QString &error)
{
    std::vector<Node> nodes;
    std::vector<int> depthOf;
    std::vector<int> lastAtDepth; // the latest node at each depth
    for (const std::string &line : lines) {
        const std::size_t blanks = line.find_first_not_of(" \t");
        const std::size_t level = blanks == std::string::npos ? line.size() : blanks;
        const std::string text = line.substr(level);
        int depth = 0;
        if (!nodes.empty()) {
            if (level > static_cast<std::size_t>(depthOf.back()) + 1) {
                error = QStringLiteral("Invalid level (%1) for item \"%2\"")
                            .arg(QString::number(level), oq::FromCp1251(text));
                return nodes;
            }
            depth = static_cast<int>(level);
        }
        const int parent = depth == 0 ? oq::ContentsTree::TopLevel : lastAtDepth[static_cast<std::size_t>(depth - 1)];
        lastAtDepth.resize(static_cast<std::size_t>(depth));
        lastAtDepth.push_back(static_cast<int>(nodes.size()));
        depthOf.push_back(depth);
        nodes.push_back({parent, text});
    }
    return nodes;
}

// Loads and returns the level error's message, or an empty text.
template <typename Load> QString load(Load &&how)
{
    try {
        how();
    } catch (const oq::Failure &e) {
        require(!e.message().isEmpty(), "a failure with no message");
        return e.message();
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    QString wantError;
    const std::vector<Node> want = modelTree(modelLines(bytes), wantError);

    RecordingTree tree;
    tree.nodes.push_back({oq::ContentsTree::TopLevel, "left from before"});
    const QString error = load([&] { oq::LoadContents(tree, bytes); });
    require(error == wantError, "level error", error.toStdString());
    require(tree.nodes == want, "nodes and their parents");

    RecordingTree fromFile;
    const std::string path = Scratch::instance().write("maz.txt", bytes);
    const QString fileError = load([&] { oq::LoadContentsFile(fromFile, path); });
    require(fileError == error && fromFile.nodes == tree.nodes, "the file gives the same tree");

    tree.failEvery = size > 0 ? data[0] % 4u : 0;
    oq::ExpandContents(tree);
    require(tree.expanded.size() == tree.nodes.size(), "every node expanded once");
    for (std::size_t i = 0; i < tree.expanded.size(); ++i)
        require(tree.expanded[i] == static_cast<int>(tree.nodes.size() - 1 - i), "from the last node to the first");
    return 0;
}
