#include "levels/results_screen.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void ShowResults([[maybe_unused]] int16_t points) {}
