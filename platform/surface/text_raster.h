// Pixel work of the text operations. Text draws with a thin solid line of its own, so
// glyphs never take the line style or thickness in force; coordinates are framebuffer
// pixels held in 64 bits, since scaled text may reach far beyond the screen.
#pragma once

#include <cstdint>

// The rectangle text may write to, both corners included: the framebuffer, cut to the
// viewport when clipping is on.
struct TextArea {
  int64_t x1;
  int64_t y1;
  int64_t x2;
  int64_t y2;
};

TextArea CurrentTextArea();

// A one-pixel line including both end points; the parts outside `area` are skipped
// without walking them.
void DrawTextLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, const TextArea& area);

// Fills the block of pixels [x1, x2) x [y1, y2), cut to `area`.
void FillTextBlock(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, const TextArea& area);
