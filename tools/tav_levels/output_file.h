// Writing an output file whole or not at all: the bytes go to NAME.tmp, which replaces
// NAME only once it is complete, so a failed run never leaves a half-written file.
#pragma once

#include <string>

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& problem);

// For outputs written by another routine: where to write, and the final move.
std::string TemporaryName(const std::string& path);
bool ReplaceWithTemporary(const std::string& path, std::string& problem);
