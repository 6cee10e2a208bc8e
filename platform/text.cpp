/*
 * Gives the text calls bodies that have no effect: the setters and output calls ignore their
 * arguments, GetTextSettings leaves the caller's structure as it found it, and both measuring
 * functions return 0.
 */
#include "platform/graphics.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void SetTextStyle([[maybe_unused]] int font, [[maybe_unused]] int direction, [[maybe_unused]] int charSize) {}
void SetUserCharSize([[maybe_unused]] int multX, [[maybe_unused]] int divX, [[maybe_unused]] int multY, [[maybe_unused]] int divY) {}
void SetTextJustify([[maybe_unused]] int horiz, [[maybe_unused]] int vert) {}
void GetTextSettings([[maybe_unused]] TextSettingsType& settings) {}
void OutTextXY([[maybe_unused]] int x, [[maybe_unused]] int y, [[maybe_unused]] const std::string& text) {}
void OutText([[maybe_unused]] const std::string& text) {}
int TextWidth([[maybe_unused]] const std::string& text) { return {}; }
int TextHeight([[maybe_unused]] const std::string& text) { return {}; }
