#include "app/pointer_input.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void WaitMouseClick([[maybe_unused]] int16_t& x, [[maybe_unused]] int16_t& y) {}
void WaitRelease() {}
