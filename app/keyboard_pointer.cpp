#include "app/keyboard_pointer.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void WaitKeyboardPointer([[maybe_unused]] int16_t& x, [[maybe_unused]] int16_t& y, [[maybe_unused]] int16_t& oldX, [[maybe_unused]] int16_t& oldY) {}
void DrawKeyboardPointer([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] int16_t oldX, [[maybe_unused]] int16_t oldY, [[maybe_unused]] int16_t outline, [[maybe_unused]] int16_t fill, [[maybe_unused]] bool saved) {}
