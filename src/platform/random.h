#pragma once

#include <cstdint>

namespace oq {

// A source of clock readings in nanoseconds. The generator reseeds from it;
// tests give it a clock of their own that they move by hand.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t nanoseconds() = 0;
};

// The system's monotonic high-resolution clock.
class SteadyClock final : public Clock {
public:
    std::uint64_t nanoseconds() override;
    static SteadyClock &instance();
};

// The test's pseudo-random generator: a 32-bit seed stepped as
// seed * 134775813 + 1 (mod 2^32); Random(n) is the high half of seed * n.
class Generator final {
public:
    explicit Generator(Clock *clock = &SteadyClock::instance()) : m_clock(clock) {}

    // A whole number from 0 to n - 1 (0 when n is 0).
    std::uint32_t Random(std::uint32_t n)
    {
        m_seed = m_seed * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(m_seed) * n) >> 32);
    }

    // The seed becomes the low 32 bits of a clock reading.
    void Reseed() { m_seed = static_cast<std::uint32_t>(m_clock->nanoseconds()); }

    std::uint32_t seed() const { return m_seed; }
    void setSeed(std::uint32_t seed) { m_seed = seed; }
    void setClock(Clock *clock) { m_clock = clock; }
    // The clock it reseeds from; the test's countdown reads the same one.
    Clock *clock() const { return m_clock; }

private:
    Clock *m_clock;
    std::uint32_t m_seed = 0;
};

} // namespace oq
