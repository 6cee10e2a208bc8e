// Reading an input file whole, within a bound: a model or a level is read into memory,
// so a file of any size, a device that never ends (/dev/zero) or a pipe would otherwise
// make the tool grow until the system stops it.
#pragma once

#include <cstdint>
#include <string>

// 64 Mo: a binary STL of 1.3 million facets or a text STL of 250 000, a level file of
// 13 800 objects. A view of 73 x 68 units of at most 100 points shows nothing of such
// detail, and the tool's memory for a file at the bound stays under 1 Go.
constexpr uint64_t InputByteLimit = uint64_t{64} << 20;

// Only ordinary files are read. On a refusal, problem says why, in French.
bool ReadInputFile(const std::string& path, std::string& bytes, std::string& problem);
