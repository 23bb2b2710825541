#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QString;

namespace oq {

// One question as the editor keeps it. Texts are Windows-1251 bytes of any
// length; a text may hold line breaks typed into a memo.
struct TQuestionRecord {
    std::int32_t Number = 0; // 0: the slot is not in use; otherwise its own slot number
    std::string Question;
    std::string Correct;
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    std::string Answer4;

    void clear();
};

// The six memos of the editor page, top to bottom.
enum class EditorMemo : int { SurakMemo, Memo1, Memo2, Memo3, Memo4, Memo5 };
constexpr int EditorMemoCount = 6;

// What the store needs of the editor page: the caption of `Label8` and the
// texts of the six memos, as Windows-1251 bytes. The page implements it over
// its controls; tests implement it with plain strings.
class EditorView {
public:
    virtual ~EditorView() = default;
    virtual void setCaption(const std::string &text) = 0;
    // Replaces the memo's whole content; line breaks arrive as CR LF.
    virtual void setMemoText(EditorMemo memo, const std::string &text) = 0;
    // The memo's whole text as the control holds it: its lines joined by
    // CR LF, no line break added at the end.
    virtual std::string memoText(EditorMemo memo) const = 0;
};

// The two header values of a bank file, as the spin edits take them.
struct BankHeader {
    std::int32_t QuestionsPerTest = 0;
    std::int32_t Minutes = 0;
};

// The editor's whole question bank in memory: one fixed table of 500 slots,
// numbered 1 to 500, and the slot shown on the page. The records in use are
// slots 1 to N, slot k holding Number k; every slot after N is empty. The one
// exception is the store whose only record was deleted: no slot in use and
// Position 1.
class TEditorStore final {
public:
    static constexpr std::int32_t Capacity = 500;

    class RecordTable final {
    public:
        TQuestionRecord &operator[](std::int32_t slot) { return (*m_slots)[index(slot)]; }
        const TQuestionRecord &operator[](std::int32_t slot) const { return (*m_slots)[index(slot)]; }
        // Trades the whole tables at once, each record with its texts' room.
        void swap(RecordTable &other) noexcept { m_slots.swap(other.m_slots); }

    private:
        static std::size_t index(std::int32_t slot);
        std::unique_ptr<std::array<TQuestionRecord, Capacity>> m_slots =
            std::make_unique<std::array<TQuestionRecord, Capacity>>();
    };

    RecordTable Records;
    std::int32_t Position = 1;

    // Reads the bank file into the store and returns its header values; then
    // Position is 1 and record 1 is in use, also for a bank without blocks.
    // On any failure (I/O, a header value that is no number, a bank of more
    // than 500 questions) the store stays exactly as it was.
    BankHeader LoadBank(const std::string &path);

    // Writes the records in use after the password line and the two header
    // values. The old file is replaced only once the new one is whole; on a
    // failure (IoError) it stays as it was.
    void SaveBank(const std::string &path, const std::string &passwordLine, std::int32_t questionsPerTest,
                  std::int32_t minutes) const;

    // N: the slots in use from slot 1 up to the first empty one.
    std::int32_t RecordsInUse() const;

    // The record at Position, captioned "Сурак " and its number.
    void ShowCurrentRecord(EditorView &view) const;
    // What the page shows straight after loading: the number alone.
    void ShowLoadedRecord(EditorView &view) const;
    // The memos into the record at Position; its number stays.
    void StoreCurrentRecord(const EditorView &view);

    // The four buttons of the page. A move that cannot be made does nothing
    // and reports nothing.
    void Back(EditorView &view);
    void Next(EditorView &view);
    void Add(EditorView &view);
    void Delete(EditorView &view);

    // Empties all 500 slots; Position stays.
    void ClearAll();

    // The editor's exit: reads the password line of the bank afresh, stores
    // the memos, writes the records in use with the two spin edits' texts as
    // header values (a text that is no number counts as 0) and empties the
    // store. Returns false, with the failure's message in `failure` when it
    // is given, if the bank could not be read or written: then nothing of the
    // store is lost, the old bank file is whole, and the page stays.
    bool SaveAndClear(EditorView &view, const std::string &bankPath, const std::string &questionsPerTestText,
                      const std::string &minutesText, QString *failure = nullptr);

private:
    RecordTable m_loading; // where a load gathers the records before they replace the store's; empty between loads
};

// Line 1 of the bank, whole: the password. Throws IoError.
std::string ReadPasswordLine(const std::string &bankPath);

// The password page's check of what was typed against line 1 of the bank:
// byte for byte, letter case counting and nothing trimmed. A missing bank
// is no failure (the page then does nothing); an unreadable one throws
// IoError.
enum class PasswordCheck { NoBank, Wrong, Right };
PasswordCheck CheckPassword(const std::string &bankPath, const std::string &typed);

// A spin edit's value from its text: the number, or 0 when it is none.
std::int32_t SpinEditValue(const std::string &text);

// A memo's content as its setter keeps it: every line break (CR LF, a lone
// CR or a lone LF) becomes CR LF.
std::string AdjustLineBreaks(const std::string &text);

// How a text is written as one line of a block: each line break becomes one
// blank, Ctrl-Z bytes are dropped, and a text that then begins with "!" gets
// one blank before it, so that no reader takes it for a marker.
void FileLineText(const std::string &text, std::string &line);

} // namespace oq
