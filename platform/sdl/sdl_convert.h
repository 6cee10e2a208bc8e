// Turning the indexed framebuffer into the window's pixels. Kept apart from the window so
// that it can be measured and checked without a display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Palette16 = std::array<std::array<uint8_t, 3>, 16>;
using PixelTable = std::array<uint32_t, 16>;  // the 16 entries as words of the target's format
using ArgbTable = PixelTable;

// Opaque ARGB8888 words of the 16 palette entries.
ArgbTable ArgbFromPalette(const Palette16& palette);

// Writes count pixels; an index is taken modulo 16, as every colour of the surface is.
void ConvertToArgb(const uint8_t* indices, size_t count, const ArgbTable& table, uint32_t* out);

// One framebuffer row of width pixels, each repeated scale times, into a row of pixels of
// bytesPerPixel bytes (1 to 4, the low bytes of the table's words).
void ScaleRow(const uint8_t* indices, int width, int scale, const PixelTable& table, int bytesPerPixel,
              uint8_t* out);

// Rows first..last of a width-pixel framebuffer, scaled by a whole factor, into a target
// whose rows are pitchBytes apart, at its pixel (left, top); each framebuffer row becomes
// scale identical rows.
struct ScaledTarget {
  uint8_t* pixels;
  int pitchBytes;
  int bytesPerPixel;
  int left;
  int top;
  int scale;
};
void ScaleRows(const uint8_t* frame, int width, int first, int last, const PixelTable& table,
               const ScaledTarget& target);
