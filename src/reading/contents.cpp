#include "reading/contents.h"

#include "platform/cp1251.h"
#include "platform/failure.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

namespace oq {

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';

// Places each line by its level against the line before: `branch` holds the
// number of the last node and of each of its ancestors, by depth.
class Placer final {
public:
    explicit Placer(ContentsTree &tree) : m_tree(tree) {}

    void add(const std::string &line)
    {
        std::size_t level = 0;
        while (level < line.size() && (line[level] == ' ' || line[level] == '\t'))
            ++level;
        const std::string text = line.substr(level);
        if (m_branch.empty())
            level = 0; // the first line is top level, however it is indented
        else if (level > m_branch.size())
            throw Failure(
                QStringLiteral("Invalid level (%1) for item \"%2\"").arg(QString::number(level), FromCp1251(text)));
        const int parent = level == 0 ? ContentsTree::TopLevel : m_branch[level - 1];
        m_branch.resize(level);
        m_branch.push_back(m_tree.nodeCount());
        m_tree.addNode(parent, text);
    }

private:
    ContentsTree &m_tree;
    std::vector<int> m_branch;
};

} // namespace

void LoadContents(ContentsTree &tree, const std::string &bytes)
{
    tree.clear();
    Placer placer(tree);
    // A byte 0 ends the text. Lines end at CR LF, at a lone LF and at a lone
    // CR, so LF CR is two breaks; a break at the very end adds no line.
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i < end; ++i) {
        const char c = bytes[i];
        if (c != CR && c != LF)
            continue;
        placer.add(bytes.substr(start, i - start));
        if (c == CR && i + 1 < end && bytes[i + 1] == LF)
            ++i;
        start = i + 1;
    }
    if (start < end)
        placer.add(bytes.substr(start, end - start));
}

void LoadContentsFile(ContentsTree &tree, const std::string &path)
{
    LoadContents(tree, readWholeFileOrCannotOpen(path));
}

void ExpandContents(ContentsTree &tree)
{
    for (int i = tree.nodeCount() - 1; i >= 0; --i) {
        try {
            tree.expandNode(i);
        } catch (const std::exception &) {
            // A branch that will not open is left closed; the rest still open.
        }
    }
}

std::string ContentsPath(const std::string &baseDir)
{
    return DataPath(baseDir, "\\teor\\maz.txt");
}

std::string LessonPath(const std::string &baseDir, int lessonNumber)
{
    return DataPath(baseDir, "\\teor\\t" + std::to_string(lessonNumber) + ".htm");
}

} // namespace oq
