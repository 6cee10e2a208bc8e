#include "screen/boxes.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void DrawRaisedBox([[maybe_unused]] int16_t x1, [[maybe_unused]] int16_t y1, [[maybe_unused]] int16_t x2, [[maybe_unused]] int16_t y2, [[maybe_unused]] int16_t bx, [[maybe_unused]] int16_t by, [[maybe_unused]] int16_t light, [[maybe_unused]] int16_t shadow, [[maybe_unused]] int16_t face, [[maybe_unused]] int16_t textColour, [[maybe_unused]] const std::string& caption) {}
void DrawPressedBox([[maybe_unused]] int16_t x1, [[maybe_unused]] int16_t y1, [[maybe_unused]] int16_t x2, [[maybe_unused]] int16_t y2, [[maybe_unused]] int16_t bx, [[maybe_unused]] int16_t by, [[maybe_unused]] int16_t light, [[maybe_unused]] int16_t shadow, [[maybe_unused]] int16_t face, [[maybe_unused]] int16_t textColour, [[maybe_unused]] const std::string& caption) {}
