#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace oq {

// Grading of a finished test: the percentage, its text, the school grade
// and the result text. `questions` is the number the test counts against:
// the bank's QuestionsPerTest, or the number actually asked when the bank
// ran out of questions first.
struct TTestResult {
    std::uint16_t Questions = 0;
    std::uint16_t CorrectCount = 0;
    std::uint16_t Minutes = 0;
    double Percentage = 0;
    std::string PercentText; // at most 4 bytes
    int Grade = 2;
    std::string ResultText; // four lines joined by CR LF, Windows-1251
    bool TimeUp = false;    // the test's clock ended it
};

// correct * 100 / questions in double precision, unrounded; 0 when there
// are no questions.
double Percentage(unsigned correct, unsigned questions);
// The first four characters of FloatToStr(percentage) with the locale's
// decimal separator ("66,6" or "66.6", "8.33", "100").
std::string PercentText(double percentage);
std::string PercentText(double percentage, char decimalSeparator);
// 2 up to 47, 3 up to 71, 4 up to 88, 5 above; unrounded comparisons.
int Grade(double percentage);
std::string ResultText(std::uint16_t questions, std::uint16_t correct, const std::string &percentText, int grade);

TTestResult GradeTest(std::uint16_t questions, std::uint16_t correct, std::uint16_t minutes);
TTestResult GradeTest(std::uint16_t questions, std::uint16_t correct, std::uint16_t minutes, char decimalSeparator);

// The one record of the result file: 268 bytes, little-endian, no gaps.
struct TResultRecord {
    static constexpr std::size_t Size = 268;

    std::uint8_t Grade = 0;
    std::string PercentText; // its first 4 bytes are stored
    std::uint16_t QuestionsPerTest = 0;
    std::uint16_t CorrectCount = 0;
    std::uint16_t Minutes = 0;

    static TResultRecord from(const TTestResult &result);
    // Offsets 0-255 zero (Spare), 256 Grade, 257 text length, 258-261 the
    // text and zeros, 262 questions, 264 correct, 266 minutes.
    std::array<char, Size> bytes() const;
};

// Replaces `path` with the one record; throws IoError and leaves any old
// file whole when the new one cannot be written.
void WriteResultFile(const std::string &path, const TResultRecord &record);

} // namespace oq
