// Reading STL models, binary or ASCII, as every CAD program exports them.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_levels/geometry.h"

struct StlTriangle {
  Vec3 v[3];
};

// Parses the bytes of an STL file. On a fault, problem says what is wrong, in French.
bool ParseStl(const std::string& bytes, std::vector<StlTriangle>& triangles, std::string& problem);

// Reads and parses the named file.
bool ReadStl(const std::string& path, std::vector<StlTriangle>& triangles, std::string& problem);
