#pragma once

#include "bank/question_bank.h"
#include "bank/test_run.h"
#include "platform/random.h"

#include <string>

namespace oq {

class TTestPage;

// Everything the test keeps for the whole run of the program: the bank's
// reader, the test run and its generator. The program creates one, beside
// the page that shows it; a test creates a fresh one for each case.
class TTestSession final {
public:
    // The bank file is BaseDir + "\test\data.dat".
    TTestSession(TTestPage &page, std::string baseDir, Clock *clock = &SteadyClock::instance())
        : Bank(BankFileIn(baseDir)), Random(clock), Run(Bank, Random, page), m_baseDir(std::move(baseDir))
    {
    }
    TTestSession(const TTestSession &) = delete;
    TTestSession &operator=(const TTestSession &) = delete;

    static std::string BankFileIn(const std::string &baseDir);
    const std::string &baseDir() const { return m_baseDir; }

    // The text on answer row k (1 to 5), or nullptr for a hidden row.
    const std::string *AnswerRowText(int k) const { return Run.AnswerRowText(k); }

    TQuestionBank Bank;
    Generator Random;
    TTestRun Run;

private:
    std::string m_baseDir;
};

} // namespace oq
