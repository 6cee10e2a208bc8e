#include "screen/desktop.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
uint8_t* ScoreUnder;
uint32_t ScoreUnderSize;
void DrawDesktop() {}
void ShowHint([[maybe_unused]] const std::string& text) {}
void ResetDesktopState() {}
