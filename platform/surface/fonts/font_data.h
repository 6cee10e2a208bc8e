// The fonts behind the text operations, compiled into the program: nothing is read from
// a file at run time. The tables in font_*.cpp are written by tools/fontgen; regenerate
// them rather than edit them.
//
// All tables are indexed by code page 437 byte. A byte a font has no glyph for shows as
// '?'; the control bytes below 20h draw nothing.
//
// Bitmap font: DefaultFontBitmap[byte] is an 8 x 8 glyph, one byte per row from the top,
// bit 7 the leftmost column.
//
// Stroked fonts: glyphs[byte] gives a run of `count` points starting at point `first` of
// `points`, which holds (x, y) pairs of font units, x to the right and y down. A pair
// (PenUp, PenUp) lifts the pen: the point after it starts a new stroke; every other point
// is joined to the one before it. Across, a glyph runs from `left` to `right` (its
// bearings, in the same x units as its points) and the pen then moves on by right - left.
// Down, `capTop` is the top of the capitals and `baseline` their foot; accents and
// descenders reach beyond them.
#pragma once

#include <cstdint>

inline constexpr int8_t PenUp = -128;

struct StrokeGlyph {
  uint16_t first;
  uint16_t count;
  int8_t left;
  int8_t right;
};

struct StrokeFont {
  const StrokeGlyph* glyphs;  // 256 entries
  const int8_t* points;
  int8_t capTop;
  int8_t baseline;
};

extern const uint8_t DefaultFontBitmap[256][8];
extern const StrokeFont TriplexFontStrokes;
extern const StrokeFont SmallFontStrokes;
extern const StrokeFont SansSerifFontStrokes;
