// What a display last showed of the framebuffer, so that a backend sends it only the rows
// that changed since: a blinking cursor then costs one row, not the whole frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/surface/surface.h"

struct ShownFrame {
  std::vector<uint8_t> pixels;
  std::array<std::array<uint8_t, 3>, 16> palette{};
  bool valid = false;  // false: nothing shown yet, or the display lost it
};

// The band of rows first..last that differ from what was shown; the whole frame when
// the palette changed or nothing valid was shown. False when nothing changed.
bool ChangedBand(const ShownFrame& shown, int& first, int& last);
// Records that rows first..last of the framebuffer are now shown.
void KeepShownBand(ShownFrame& shown, int first, int last);
