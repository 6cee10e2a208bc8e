// Reads a Hershey font file in the .jhf text form: one glyph per record, the printable
// ASCII characters 20h..7Eh in order.
#pragma once

#include <string>

#include "font_model.h"

// Fills the ASCII glyphs of `out`. False, with a message on standard error, when the file
// cannot be read or a record is malformed.
bool ReadJhfFont(const std::string& path, StrokedFont& out);
