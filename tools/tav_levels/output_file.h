// Writing an output file whole or not at all: the bytes go to a temporary file created
// beside the file they replace, which takes its place only once complete, so a failed run
// never leaves a half-written file. When the output is a symbolic link, the file it leads
// to is the one replaced (a level linked into a shared folder is updated there) and the
// link stays.
#pragma once

#include <string>

// The file that writing to path replaces: path itself, or the end of its chain of links
// (which may not exist yet). False, with problem in French, when the chain cannot be read.
bool ResolveOutput(const std::string& path, std::string& target, std::string& problem);

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& problem);
