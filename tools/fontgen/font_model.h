// The generator's working form of a font, before it is written out as tables.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct FontPoint {
  int x;
  int y;
};

// One pen-down run of connected points.
using Stroke = std::vector<FontPoint>;

struct StrokedGlyph {
  bool present = false;
  int left = 0;   // bearings, in the source's units; the advance is right - left
  int right = 0;
  std::vector<Stroke> strokes;
};

// Indexed by code page 437 byte.
using StrokedFont = std::array<StrokedGlyph, 256>;
using BitmapGlyph = std::array<uint8_t, 8>;
using BitmapFont = std::array<BitmapGlyph, 256>;

// Vertical landmarks of a stroked font, measured from its own letters (y grows down).
struct FontLandmarks {
  int capTop;    // top of 'H'
  int baseline;  // foot of 'H'
  int xHeight;   // top of 'x'
};
