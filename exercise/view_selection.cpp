#include "exercise/view_selection.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void SelectView() {}
bool IsViewPlaced([[maybe_unused]] int16_t viewCode) { return {}; }
bool ThumbnailAt([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] int16_t& thumb) { return {}; }
bool OnQuitButton([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) { return {}; }
bool OnLevelButton([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) { return {}; }
bool OnHelpButton([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) { return {}; }
bool OnTurnButton([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) { return {}; }
bool OnScoreButton([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) { return {}; }
bool OnScoreClose([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) { return {}; }
void DrawTurnButton([[maybe_unused]] bool raised) {}
void HandleSharedControls([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] int16_t helpPage) {}
void ShowQuitButtonFeedback() {}
