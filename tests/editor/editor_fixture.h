#pragma once

// Shared by the editor's tests: a plain-string stand-in for the editor page,
// temporary folders and bank texts built in a line or two.

#include "editor/editor_store.h"
#include "platform/textfile.h"

#include <QTemporaryDir>

#include <array>
#include <fstream>
#include <string>
#include <vector>

namespace oq::test {

// "Сурак " in Windows-1251, as the caption of a shown record begins.
inline const std::string CaptionPrefix = "\xD1\xF3\xF0\xE0\xEA ";

class StringView final : public EditorView {
public:
    std::string caption;
    std::array<std::string, EditorMemoCount> memos;
    int shows = 0; // how many times the caption was set

    void setCaption(const std::string &text) override
    {
        caption = text;
        ++shows;
    }
    void setMemoText(EditorMemo memo, const std::string &text) override { memos[index(memo)] = text; }
    std::string memoText(EditorMemo memo) const override { return memos[index(memo)]; }

    void typeAll(const std::string &text) { memos.fill(text); }

private:
    static std::size_t index(EditorMemo memo) { return static_cast<std::size_t>(memo); }
};

class TempFolder final {
public:
    std::string path(const std::string &name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string root() const { return m_dir.path().toStdString(); }

    std::string write(const std::string &name, const std::string &bytes) const
    {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

private:
    QTemporaryDir m_dir;
};

// The file's lines, each ended by CR LF as the editor writes them.
inline std::string crlf(const std::vector<std::string> &lines)
{
    std::string out;
    for (const auto &l : lines)
        out += l + "\r\n";
    return out;
}

inline std::string header(const std::string &password = "pw", const std::string &questions = "10",
                          const std::string &minutes = "15")
{
    return crlf({password, questions, minutes});
}

// A full block: the marker and six texts named after the question.
inline std::string fullBlock(const std::string &q)
{
    return crlf({"!", q, q + "c", q + "a1", q + "a2", q + "a3", q + "a4"});
}

// Full blocks for the questions "q1" to "q<count>".
inline std::string blocks(int count)
{
    std::string out;
    for (int k = 1; k <= count; ++k)
        out += fullBlock("q" + std::to_string(k));
    return out;
}

// Fills slots 1 to count: question "q<k>", the others "c<k>", "a<k>.1" ...
inline void fillStore(TEditorStore &store, int count)
{
    store.ClearAll();
    for (int k = 1; k <= count; ++k) {
        TQuestionRecord &r = store.Records[k];
        const std::string n = std::to_string(k);
        r = {k, "q" + n, "c" + n, "a" + n + ".1", "a" + n + ".2", "a" + n + ".3", "a" + n + ".4"};
    }
    store.Position = 1;
}

inline std::vector<std::string> texts(const TQuestionRecord &r)
{
    return {r.Question, r.Correct, r.Answer1, r.Answer2, r.Answer3, r.Answer4};
}

} // namespace oq::test
