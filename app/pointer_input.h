// The mouse-mode waits that every screen uses.
#pragma once

#include <cstdint>

constexpr int16_t EnterKeyX = -999;  // PointerX after Enter ends a mouse-mode wait: it hits nothing

void WaitMouseClick(int16_t& x, int16_t& y);
// The same wait, also ended by a click of the right button alone: then asked is true. The
// screens that have nothing to tell of a point use the wait above, where it does nothing.
void WaitMouseClickOrAsk(int16_t& x, int16_t& y, bool& asked);
void WaitRelease();

// The program's own waits for the pupil, over the platform's. A quit request from outside
// (the window closed, SIGTERM) is answered here, where the run stands between two of its
// steps: the run ends as a confirmed Quit ends it, and these calls do not return.
void AwaitInput(int timeoutMs);  // timeoutMs < 0: until an event
uint8_t AwaitKey();              // a key, read as ReadKey reads it
