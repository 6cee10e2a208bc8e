// Reading an input file whole, within a bound: a model or a level is read into memory,
// so a file of any size, a device that never ends (/dev/zero) or a pipe would otherwise
// make the tool grow until the system stops it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

// 64 Mo for a model: a binary STL of 1.3 million facets or a text STL of 250 000. A view of
// 73 x 68 units of at most 100 points shows nothing of such detail, and a model at the
// bound takes the tool about 550 Mo.
constexpr uint64_t ModelByteLimit = uint64_t{64} << 20;
// 1 000 objects for a level: the program's own levels had 20 at most, and the contact sheet
// of a level at the bound is an image of 1 156 x 194 028 pixels, for which the tool takes
// about 235 Mo.
constexpr uint64_t LevelByteLimit = 1000 * RecordBytes;

// Only ordinary files of at most limit bytes are read. On a refusal, problem says why, in
// French.
bool ReadInputFile(const std::string& path, uint64_t limit, std::string& bytes, std::string& problem);
