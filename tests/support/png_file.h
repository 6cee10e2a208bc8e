// PNG files that the program or a tool wrote, read back by the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // red, green, blue of each pixel, row by row
};

// The file's pixels in 8-bit RGB whatever its own format; empty (no size, no bytes) when it
// cannot be read.
RgbImage ReadRgbPng(const std::string& path);
