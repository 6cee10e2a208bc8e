// Which file an output may replace: never one of the command's inputs (the same file
// under another name or through a link counts), never a folder, a device or a pipe, and
// never a file of another kind, so that a forgotten or swapped argument loses nothing
// (`tav-levels build *.stl` would otherwise write over the first model).
#pragma once

#include <string>
#include <vector>

enum class OutputKind { Level, Sheet };

// On a refusal, problem says why in French, naming the input it clashes with.
bool OutputAllowed(const std::string& output, OutputKind kind, const std::vector<std::string>& inputs,
                   std::string& problem);
