#pragma once

#include <QString>

#include <vector>

namespace oq::book {

// One finding of the book tool: the file it concerns (relative to the folder
// being read), its line when there is one, and what is wrong.
struct Note {
    QString file;
    int line = 0; // 0: the file as a whole
    QString text;

    // "contents.txt:3: text", "img/a.png: text" or just the text.
    QString format() const;
};

using Notes = std::vector<Note>;

} // namespace oq::book
