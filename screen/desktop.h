// The desktop every screen is drawn on, and the hint line at its bottom left.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t* ScoreUnder;       // the empty desktop under the score box, held for the run
extern uint32_t ScoreUnderSize;

void DrawDesktop();
void ShowHint(const std::string& text);
void ResetDesktopState();
