#pragma once

#include "reading/contents.h"

#include <QString>

#include <string>
#include <vector>

namespace oq::book {

// The contents tree as the reading page's loader fills it, kept as plain
// nodes with their depth, for the export and the check.
class ContentsNodes final : public ContentsTree {
public:
    struct Node {
        int depth = 0;
        std::string text; // the line's bytes after its blanks
    };
    std::vector<Node> nodes;

    void clear() override { nodes.clear(); }
    int nodeCount() const override { return static_cast<int>(nodes.size()); }
    void addNode(int parent, const std::string &text) override
    {
        const int depth = parent == TopLevel ? 0 : nodes[static_cast<std::size_t>(parent)].depth + 1;
        nodes.push_back({depth, text});
    }
    void expandNode(int) override {}

    // Loads `path` with the reading page's loader. Returns the failure's
    // message, or an empty text when the whole file loaded; a level fault
    // keeps the nodes before it, so its line is nodeCount() + 1.
    QString load(const QString &path);
};

} // namespace oq::book
