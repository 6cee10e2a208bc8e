// The desktop every screen is drawn on, and the hint line at its bottom left.
#pragma once

#include <cstdint>
#include <string>

extern uint8_t* ScoreUnder;       // the screen under the score box, held for the run
extern uint32_t ScoreUnderSize;

void DrawDesktop();
void RetakeScoreUnder();  // the screen about to be covered by the score box
void ShowHint(const std::string& text);
void ResetDesktopState();

// The points field with its score button, and the score box above it, are laid out on
// the last rows of 480 lines. On a shorter screen they are raised together, so that the
// score button can be reached and the box opens above it.
int16_t ScoreCornerY(double y);  // the pixel row of their design row y
