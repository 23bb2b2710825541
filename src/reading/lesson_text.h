#pragma once

#include <QByteArray>
#include <QString>

namespace oq {

// How a lesson file's bytes are written, as the search reads them.
enum class LessonCharset {
    Utf8,
    Utf16LE,
    Utf16BE,
    Cp1251, // the textbook's own code page, Kazakh letters at B0..BF
    Latin1,
    Binary, // not a text: a byte 0 where no UTF-16 mark says so
};

// The charset from the byte-order mark, else from a <meta charset> (or a
// meta content "...; charset=...") near the top, else UTF-8. A charset the
// program does not know is read as UTF-8.
LessonCharset DetectLessonCharset(const QByteArray &bytes);

// The text a pupil reads in a lesson: decoded by its charset (Windows-1251
// through the code-point table, so that its Kazakh letters are the real
// letters), the tags, comments, scripts, styles and the title dropped, the
// character entities decoded. A tag that breaks a line or a block leaves a
// blank, so that words on either side stay apart; inline tags leave
// nothing, so that a word with a bold letter stays one word. Never longer
// than the bytes. Binary files give an empty text.
QString LessonText(const QByteArray &bytes);

} // namespace oq
