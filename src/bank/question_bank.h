#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace oq {

class TTestPage;

// The question being asked. Slots are numbered from 1 as the test run
// counts them; slot 0 is never used.
struct TSurak {
    std::string Question;
    std::array<std::string, 8> Answers; // 1 to 7: the other answers, in file order
    std::array<std::string, 8> Correct; // slot 1: the correct answer; 2 to 7 stay empty
};

// The test's reader of the question bank file: a scan for the two settings
// and an index of the question blocks by line number, and a loader that
// reads one block again from the file. The file is opened and closed within
// each call and no line of it is kept, so the editor's changes are seen by
// the next call.
class TQuestionBank final {
public:
    static constexpr std::uint16_t MaxBlocks = 200;
    // The page has five answer rows: the correct answer and four others.
    static constexpr std::uint16_t MaxOtherAnswers = 4;
    // Line numbers are 16-bit; the scan reads no line after this one.
    static constexpr std::uint16_t MaxLines = 65535;

    explicit TQuestionBank(std::string bankFile = {}) : m_bankFile(std::move(bankFile)) {}

    const std::string &bankFile() const { return m_bankFile; }
    void setBankFile(std::string path) { m_bankFile = std::move(path); }

    // Reads the header values and indexes the marker lines. Where no file
    // exists, shows the missing-bank message on `page` and halts with exit
    // code 0 (throws Halted if the halt returns). Throws ConvertError for a
    // header value that is no number and IoError for a file that cannot be
    // read; the file is closed before anything is thrown.
    void ScanBank(TTestPage &page);

    // Fills surak, OtherCount and QuestionKind from block k. Returns false,
    // and changes nothing, when the block's marker line is not exactly "!"
    // or k is not a block number (1 to BlockCount). Keeps at most the first
    // MaxOtherAnswers other answers. Throws IoError.
    bool LoadBlock(std::uint16_t k);

    // Empties surak and sets OtherCount to 0; QuestionKind stays.
    void ClearQuestion();

    // State, as the scan and the loader leave it. Entry 0 of BlockLine is unused.
    std::array<std::uint16_t, MaxBlocks + 1> BlockLine{};
    std::uint16_t LineCount = 0;
    std::uint16_t QuestionsPerTest = 0;
    std::uint16_t Minutes = 0;
    std::uint16_t BlockCount = 0;

    TSurak surak;
    std::uint16_t OtherCount = 0;
    std::uint8_t QuestionKind = 0; // 2 once any block has been loaded

private:
    std::string m_bankFile;
};

} // namespace oq
