#include "pupil/introduction.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void ShowIntroduction() {}
void DrawMarker([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) {}
void DrawSampleObject([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) {}
