// Reads an 8 x 8 PC Screen Font (version 1, gzip-compressed or not) and lays its glyphs
// out by code page 437 byte through the font's Unicode table.
#pragma once

#include <string>
#include <vector>

#include "font_model.h"

struct BitmapSource {
  BitmapFont glyphs{};           // bytes below 20h stay blank
  std::vector<int> missingBytes;  // bytes 20h..FFh the font has no glyph for
};

// False, with a message on standard error, when the file cannot be read or is not an
// 8 x 8 font with a Unicode table.
bool ReadPsfFont(const std::string& path, BitmapSource& out);
