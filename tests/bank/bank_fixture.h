#pragma once

// Shared by the bank's tests: bank files built in a line or two, clocks the
// test controls, and a session on a temporary program folder.

#include "bank/recording_page.h"
#include "bank/test_session.h"
#include "platform/cp1251.h"
#include "platform/platform_fixture.h"
#include "platform/random.h"

#include <QDir>

#include <deque>
#include <string>
#include <vector>

namespace oq::test {

// Windows-1251 bytes of a text written here in UTF-8.
inline std::string cp(const char *utf8)
{
    std::string out;
    ToCp1251(QString::fromUtf8(utf8), out);
    return out;
}

inline std::string lines(const std::vector<std::string> &ls, const char *end = "\r\n")
{
    std::string out;
    for (const auto &l : ls)
        out += l + end;
    return out;
}

inline std::string header(const std::string &questions = "10", const std::string &minutes = "15")
{
    return lines({"pw", questions, minutes});
}

// A block "!", question q, its correct answer q+"c" and `others` other
// answers q+"a1", q+"a2", ...
inline std::string block(const std::string &q, int others)
{
    std::vector<std::string> ls{"!", q, q + "c"};
    for (int i = 1; i <= others; ++i)
        ls.push_back(q + "a" + std::to_string(i));
    return lines(ls);
}

// The two-question bank of the file layout's example: blocks on lines 4 and
// 11, 15 lines.
inline std::string exampleBank(const char *end = "\r\n")
{
    return lines({"pw", "10", "15", "!", "Q1", "C1", "A1", "A2", "A3", "A4", "!", "Q2", "C2", "B1", "B2"}, end);
}

// Moved only by hand.
class ManualClock final : public Clock {
public:
    std::uint64_t nanoseconds() override { return now; }
    std::uint64_t now = 0;
};

// Moves by one step at every reading.
class TickingClock final : public Clock {
public:
    explicit TickingClock(std::uint64_t step = 1) : m_step(step) {}
    std::uint64_t nanoseconds() override { return m_now += m_step; }

private:
    std::uint64_t m_now = 1000;
    std::uint64_t m_step;
};

// Moves by a nanosecond at every reading, so that the shuffle's draws
// differ, and by whole seconds when the test says so: the test's clock.
class MovableClock final : public Clock {
public:
    std::uint64_t nanoseconds() override { return ++m_now; }
    void advance(double seconds) { m_now += static_cast<std::uint64_t>(seconds * 1e9); }

private:
    std::uint64_t m_now = 5000;
};

// A bank of `blocks` blocks "q0", "q1", ..., each with two other answers.
inline std::string bankOf(int questions, int minutes, int blocks)
{
    std::string bank = header(std::to_string(questions), std::to_string(minutes));
    for (int b = 0; b < blocks; ++b)
        bank += block("q" + std::to_string(b), 2);
    return bank;
}

// Stands still for its first `stuckReadings` readings, then moves at every one.
class StuckClock final : public Clock {
public:
    explicit StuckClock(long stuckReadings) : m_left(stuckReadings) {}
    std::uint64_t nanoseconds() override
    {
        ++readings;
        if (m_left > 0) {
            --m_left;
            return m_now;
        }
        return ++m_now;
    }
    long readings = 0;

private:
    long m_left;
    std::uint64_t m_now = 777;
};

// A clock reading after which the generator's next Random(n) is `value`.
inline std::uint64_t readingFor(std::uint32_t value, std::uint32_t n)
{
    for (std::uint64_t t = 0;; ++t) {
        Generator g;
        g.setSeed(static_cast<std::uint32_t>(t));
        if (g.Random(n) == value)
            return t;
    }
}

// A program folder with test/data.dat, and one session on it with a
// recording page. The result file goes into the folder too.
class BankFolder {
public:
    explicit BankFolder(const std::string &bankBytes, Clock *clock = nullptr)
        : session(page, dir.root(), clock ? clock : &ownClock)
    {
        QDir(QString::fromStdString(dir.root())).mkdir("test");
        writeBank(bankBytes);
        session.Run.ResultFile = dir.path("vr");
    }
    void writeBank(const std::string &bytes) { dir.write("test/data.dat", bytes); }
    void removeBank() { QFile::remove(QString::fromStdString(dir.path("test/data.dat"))); }

    TickingClock ownClock;
    TempFolder dir;
    TRecordingPage page;
    TTestSession session;
    TQuestionBank &bank = session.Bank;
    TTestRun &run = session.Run;
};

} // namespace oq::test
