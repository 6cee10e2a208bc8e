// Putting the drawings of the current object into the frames of the exercise screen.
#pragma once

#include <cstdint>

// False when the record cannot be read; then nothing of it is drawn.
bool ShowObject();
void RedrawPerspective();
// A view code that no view of the object carries draws nothing.
void DrawPlacedView(int16_t viewCode, int16_t x, int16_t y);
void MarkThumbnailUsed(int16_t viewCode);
