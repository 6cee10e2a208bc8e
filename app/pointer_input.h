// The mouse-mode waits that every screen uses.
#pragma once

#include <cstdint>

constexpr int16_t EnterKeyX = -999;  // PointerX after Enter ends a mouse-mode wait: it hits nothing

void WaitMouseClick(int16_t& x, int16_t& y);
void WaitRelease();
