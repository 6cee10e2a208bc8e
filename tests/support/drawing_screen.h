// For the tests that draw drawings of the current object on a screen of their own.
#pragma once

#include <cstdint>

#include "fixtures/objects/level_fixture.h"

// The run state reset, a white 640 x 480 screen, the viewport given and ink the colour, so
// that lines in any colour but white show.
void BlankDrawingScreen(int x1, int y1, int x2, int y2, bool clip, int ink);

// Drawing index (1 to 8) of the current object made d, as the program decodes it from a file.
void SetDrawing(int16_t index, const fixture::Drawing& d);
