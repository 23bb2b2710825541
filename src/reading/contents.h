#pragma once

#include <string>

namespace oq {

// What the contents loader fills. Nodes are numbered in the order they are
// added, which is their depth-first order: the n-th node added is the node
// whose lesson number is n. A tree view implements this for the reading
// page; tests implement it with a plain structure.
class ContentsTree {
public:
    static constexpr int TopLevel = -1;

    virtual ~ContentsTree() = default;

    virtual void clear() = 0;
    virtual int nodeCount() const = 0;
    // Adds a node right after the last one in depth-first order: as the last
    // child of the node numbered `parent`, or as the last top-level node.
    // `text` is the line's bytes in Windows-1251, as they stand.
    virtual void addNode(int parent, const std::string &text) = 0;
    // Opens the node numbered `index` and every branch below it.
    virtual void expandNode(int index) = 0;
};

// Fills `tree` from the bytes of a contents file: one node per line, the
// nesting given by the spaces and tabs that begin each line. The tree is
// emptied first. A line more than one level deeper than the line before it
// stops the loading with a Failure; the nodes made before it stay.
void LoadContents(ContentsTree &tree, const std::string &bytes);

// The same from a file. A file that cannot be opened or read is a Failure
// naming the full path and the system's reason, and leaves the tree as it
// was.
void LoadContentsFile(ContentsTree &tree, const std::string &path);

// Opens every branch, taking the nodes from the last to the first; a node
// that fails to open is passed over.
void ExpandContents(ContentsTree &tree);

// BaseDir + "\teor\maz.txt" and BaseDir + "\teor\t<N>.htm".
std::string ContentsPath(const std::string &baseDir);
std::string LessonPath(const std::string &baseDir, int lessonNumber);

} // namespace oq
