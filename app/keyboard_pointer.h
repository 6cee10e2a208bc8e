// The arrow pointer of keyboard mode, moved with the cursor keys and validated with
// Enter, Space or Insert.
#pragma once

#include <cstdint>

void WaitKeyboardPointer(int16_t& x, int16_t& y, int16_t& oldX, int16_t& oldY);
// The same wait, also ended by the key "?": then asked is true.
void WaitKeyboardPointerOrAsk(int16_t& x, int16_t& y, int16_t& oldX, int16_t& oldY, bool& asked);
// Moves a start point into the band the keys can reach: one below a short screen would
// leave the pointer out of sight until the pupil had pressed Up blindly enough times.
void BringPointerOnScreen(int16_t& x, int16_t& y);
// The row Page Down stops on; a run of Down steps ends on it or up to 9 rows below.
int16_t LowestPointerStop();
void DrawKeyboardPointer(int16_t x, int16_t y, int16_t oldX, int16_t oldY, int16_t outline,
                         int16_t fill, bool saved);
