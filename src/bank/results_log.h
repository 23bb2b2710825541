#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace oq {

class TTestRun;

// The results log: one line for every finished test, appended to
// "results.csv" in the working folder (beside the result file "vr"). UTF-8
// with a byte-order mark and a header row written when the file is made,
// fields as RFC 4180 has them. The lab's computers may share one folder, so
// each line goes in with one append write and a sync, and no writer ever
// truncates or rewrites the file.
struct TAttempt {
    std::string Finished; // local time, ISO 8601 with its offset: 2026-12-21T09:14:05+06:00
    std::string Computer; // the machine's name, UTF-8
    std::string User;     // the login name
    std::string Bank;     // the bank file's path
    std::uint32_t Asked = 0;
    std::uint32_t Answered = 0;
    std::uint32_t Correct = 0;
    std::string Percent; // as the result page shows it: "66.6" (or "66,6"), "100"
    int Grade = 2;
    std::uint64_t Seconds = 0; // from the first question shown to the end
    std::string Ended;         // "all", or "time" when the clock ended it

    // From Finished, as read: the moment in seconds since 1970 (UTC), for
    // the order, and the day as written there (yyyymmdd), for the filter.
    std::int64_t FinishedUtc = 0;
    std::int32_t FinishedDay = 0;

    // Correct * 100 / Asked, unrounded; 0 without questions.
    double PercentValue() const;
    bool operator==(const TAttempt &other) const;
};

inline constexpr char ResultsLogName[] = "results.csv";
inline constexpr std::size_t ResultsLogColumns = 11;

// The column names, in order: finished, computer, user, bank, asked,
// answered, correct, percent, grade, seconds, ended.
const std::array<const char *, ResultsLogColumns> &ResultsLogColumnNames();
// What a new file begins with: the byte-order mark and the header row.
std::string ResultsLogHead();
// One attempt as a line of the log, CR LF at its end.
std::string FormatAttempt(const TAttempt &attempt);

// The attempt of a test just finished, stamped with the local time now,
// this computer and this user. `bankFile` is in the system's encoding.
TAttempt AttemptOfRun(const TTestRun &run, const std::string &bankFile);
// The local time now as the log writes it.
std::string LocalTimeStamp();

// Appends the attempt's line (with the head, where the file is new); throws
// IoError with the platform's code. Nothing in the file is ever lost.
void AppendAttempt(const std::string &logFile, const TAttempt &attempt);

// A line that is no attempt of ours: cut short, binary, another program's
// CSV. Kept as it is, shown as such and passed over.
struct TDamagedLine {
    std::string Source;   // the file it came from
    std::size_t Line = 0; // its first line, counted from 1
    std::string Text;     // its bytes as they stand
};

struct TResultsLog {
    std::vector<TAttempt> Attempts; // in file order
    std::vector<TDamagedLine> Damaged;
};

// Reads a log's bytes. A line ends at a line feed, a carriage return before
// it or not (a lone carriage return ends none). Every record is checked whole (field count, numbers
// and their bounds, the time, UTF-8); header rows are passed over wherever
// they stand, and empty lines too.
TResultsLog ParseResultsLog(std::string_view bytes, const std::string &source);
// Reads a log file; throws IoError.
TResultsLog ReadResultsLog(const std::string &path);
// Several logs as one: a line that stands in more than one (a file
// collected twice, or copied from one computer to another) shown once,
// newest first (or oldest first, for a reader that turns them round
// itself); damaged lines kept, each with its source.
TResultsLog MergeResultsLogs(std::vector<TResultsLog> logs, bool newestFirst = true);

// The attempts of a selection: how many, the mean percentage, and how many
// of each grade from 2 to 5.
struct TGradeSummary {
    std::size_t Attempts = 0;
    double PercentSum = 0;
    std::array<std::size_t, 4> Grades{}; // 2, 3, 4, 5

    void add(const TAttempt &attempt);
    double MeanPercent() const { return Attempts ? PercentSum / static_cast<double>(Attempts) : 0.0; }
};

} // namespace oq
