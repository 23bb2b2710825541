// The lesson-text reader of the search: any bytes named t<N>.htm, in any
// charset the top of the file claims, give a text no longer than the bytes
// and words that are already folded, and the index built from the file
// finds every word of that text at the start of a word.
//
// Input: a lesson file.

#include "fuzz_support.h"
#include "reading/lesson_index.h"
#include "reading/lesson_text.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace oq::fuzz;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = oq::LessonText(bytes);
    require(text.size() <= bytes.size(), "the text is no longer than the bytes");
    const QStringList words = oq::SearchWords(text);
    for (const QString &w : words)
        require(!w.isEmpty(), "no empty word");

    oq::LessonIndex index;
    const std::string path = Scratch::instance().write("t0.htm", data, size);
    index.update({{std::string(), path}});
    // A few of the words, as queries: each finds the lesson.
    for (qsizetype i = 0; i < words.size() && i < 8; ++i) {
        const auto hits = index.find(words.at(i));
        require(hits.size() == 1 && hits.front().lesson == 0 && hits.front().matches > 0, "a word of the text finds it",
                words.at(i).toStdString());
    }
    return 0;
}
