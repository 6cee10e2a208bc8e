// Writes the generated C++ tables of platform/surface/fonts (format in platform/surface/fonts/font_data.h).
#pragma once

#include <string>

#include "font_model.h"

// `source` is the file name named in the generated file's first line; `symbol` the name
// of the table it defines. False, with a message on standard error, on a write failure or
// when the font does not fit the table format.
bool WriteBitmapTable(const std::string& path, const std::string& source, const BitmapFont& font);
bool WriteStrokeTable(const std::string& path, const std::string& source, const std::string& symbol,
                      const StrokedFont& font, const FontLandmarks& marks);
