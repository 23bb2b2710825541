#pragma once

#include "platform/random.h"

// The clock the test's generator reseeds from. GeneratorClock() is one
// clock for the whole run that reads whichever clock is installed at the
// moment of reading, so a generator may keep a pointer to it from the start.
// Tests install one they move by hand (or keep still for a while); nullptr
// brings the system's clock back.
namespace oq::ui {

oq::Clock &GeneratorClock();
void SetGeneratorClock(oq::Clock *clock);

} // namespace oq::ui
