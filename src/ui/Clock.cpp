#include "ui/Clock.h"

namespace oq::ui {

namespace {

oq::Clock *g_clock = nullptr;

class InstalledClock final : public oq::Clock {
public:
    std::uint64_t nanoseconds() override { return (g_clock ? g_clock : &oq::SteadyClock::instance())->nanoseconds(); }
};

} // namespace

oq::Clock &GeneratorClock()
{
    static InstalledClock clock;
    return clock;
}

void SetGeneratorClock(oq::Clock *clock)
{
    g_clock = clock;
}

} // namespace oq::ui
