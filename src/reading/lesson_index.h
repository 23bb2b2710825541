#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace oq {

// The words of a text as the search compares them: runs of letters, digits
// and marks, case folded (Kazakh letters included), and a Latin i inside a
// word with Cyrillic letters read as the Kazakh і, since the textbook's
// texts write one for the other.
QStringList SearchWords(const QString &text);

// One node of the contents as the search sees it.
struct LessonSource {
    std::string title; // the node's text, Windows-1251 bytes with the Kazakh code points
    std::string path;  // its lesson file, in the system's encoding
};

// The words of every lesson, for the search across the textbook. Built at
// the first search and brought up to date at each one after; made to be
// filled on a worker thread while the window goes on (one thread at a time
// uses it).
class LessonIndex final {
public:
    // A lesson's first 16 MiB are read; a larger file is nearly always
    // pictures stored inside the page.
    static constexpr qint64 MaxLessonBytes = qint64(16) << 20;
    // A query longer than this is cut: the first words, each cut to a prefix.
    static constexpr int MaxQueryWords = 32;
    static constexpr int MaxWordLength = 64;

    struct Hit {
        int lesson;  // the lesson number
        int matches; // places in title and text where a word of the query begins a word
        bool operator==(const Hit &o) const { return lesson == o.lesson && matches == o.matches; }
    };

    // Brings the index to `lessons`, whose place is the lesson number: reads
    // each lesson not read yet, or whose file changed since (size or time)
    // or whose title changed. A missing or unreadable lesson is searched by
    // its title alone. Stops early, leaving the rest for the next call, when
    // `stop` becomes true. Returns the number of lessons (re)indexed.
    int update(const std::vector<LessonSource> &lessons, const std::atomic<bool> *stop = nullptr);

    // The lessons whose title or text holds every word of `query` at the
    // start of a word ("ақпар" finds "ақпарат"), by lesson number, each with
    // its number of such places. A query with no word finds nothing.
    std::vector<Hit> find(const QString &query) const;

    // The words of a query as find() takes them: at most MaxQueryWords
    // different ones, each at most MaxWordLength long.
    static QStringList QueryWords(const QString &query);

    int lessonCount() const { return static_cast<int>(m_lessons.size()); }

private:
    struct Lesson {
        std::string title;
        std::string path;
        qint64 size = -1; // of the file when read; -1: no file
        qint64 modified = -1;
        bool indexed = false;
        std::vector<std::pair<int, int>> words; // (word id, count), by id
    };

    void forget(int lesson);
    void add(int lesson, const QString &text);
    void sortWords();

    std::vector<Lesson> m_lessons;
    QHash<QString, int> m_ids;                                // word -> id
    std::vector<QString> m_words;                             // id -> word
    std::vector<std::vector<std::pair<int, int>>> m_postings; // id -> (lesson, count)
    std::vector<int> m_sorted;                                // ids in the order of their words
};

} // namespace oq
