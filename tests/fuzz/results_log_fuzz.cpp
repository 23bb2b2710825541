// The results log's reader against what it promises: any bytes read
// without a crash; every attempt it accepts reads back the same once
// written again; every damaged line is bytes of the input, on a line that
// is there; a log merged with itself has each attempt once; and a line
// appended after any bytes, as the writer appends it, is read as one more
// attempt whatever came before it.
//
// Input: the bytes of a results.csv.

#include "bank/results_log.h"
#include "fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace oq;
    using oq::fuzz::require;
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const TResultsLog log = ParseResultsLog(bytes, "in");
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (const TDamagedLine &d : log.Damaged) {
        require(d.Line >= 1 && d.Line <= lines, "damaged line number", std::to_string(d.Line));
        require(bytes.find(d.Text) != std::string::npos, "damaged text from the input");
    }
    for (const TAttempt &a : log.Attempts) {
        const TResultsLog again = ParseResultsLog(FormatAttempt(a), "again");
        require(again.Attempts.size() == 1 && again.Damaged.empty() && again.Attempts[0] == a, "attempt reads back",
                FormatAttempt(a));
        require(a.Grade >= 2 && a.Grade <= 5 && a.Correct <= a.Answered && a.Answered <= a.Asked, "attempt bounds");
    }
    const TResultsLog merged = MergeResultsLogs({log, log});
    require(merged.Attempts.size() <= log.Attempts.size(), "merged once");
    require(merged.Damaged.size() == 2 * log.Damaged.size(), "damaged lines kept");

    TAttempt line;
    line.Finished = "2026-12-21T09:14:05+06:00";
    line.Computer = "lab";
    line.User = "pupil";
    line.Bank = "/b/test/data.dat";
    line.Asked = 3;
    line.Answered = 3;
    line.Correct = 2;
    line.Percent = "66.6";
    line.Grade = 3;
    line.Seconds = 1;
    line.Ended = "all";
    const std::string before = bytes.empty()          ? ResultsLogHead()
                               : bytes.back() == '\n' ? bytes
                                                      : bytes + std::string("\r\n");
    const TResultsLog after = ParseResultsLog(before + FormatAttempt(line), "after");
    require(after.Attempts.size() >= log.Attempts.size() + 1 && after.Attempts.back() == line,
            "a line appended after anything is read");
    return 0;
}
