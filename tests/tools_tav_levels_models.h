// Small solids for the tests of tav-levels, built facet by facet, and their STL bytes.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tools/tav_levels/stl_reader.h"

namespace models {

inline void Quad(std::vector<StlTriangle>& out, Vec3 o, Vec3 u, Vec3 v) {
  out.push_back({{o, o + u, o + u + v}});
  out.push_back({{o, o + u + v, o + v}});
}

// Cubes of `size` on a grid; filled(i, j, k) says which cells are solid. Faces between a
// solid and an empty cell are the surface, wound outwards.
template <typename Filled>
std::vector<StlTriangle> Voxels(int nx, int ny, int nz, double size, Filled filled) {
  const auto solid = [&](int i, int j, int k) {
    return i >= 0 && j >= 0 && k >= 0 && i < nx && j < ny && k < nz && filled(i, j, k);
  };
  const Vec3 ex{size, 0, 0}, ey{0, size, 0}, ez{0, 0, size};
  std::vector<StlTriangle> out;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j)
      for (int k = 0; k < nz; ++k) {
        if (!solid(i, j, k)) continue;
        const Vec3 c{i * size, j * size, k * size};
        if (!solid(i + 1, j, k)) Quad(out, c + ex, ey, ez);
        if (!solid(i - 1, j, k)) Quad(out, c, ez, ey);
        if (!solid(i, j + 1, k)) Quad(out, c + ey, ez, ex);
        if (!solid(i, j - 1, k)) Quad(out, c, ex, ez);
        if (!solid(i, j, k + 1)) Quad(out, c + ez, ex, ey);
        if (!solid(i, j, k - 1)) Quad(out, c, ey, ex);
      }
  return out;
}

// A convex profile (counter-clockwise in the Y, Z plane) run along X from 0 to length.
inline std::vector<StlTriangle> Prism(const std::vector<Vec2>& profile, double length) {
  std::vector<StlTriangle> out;
  const auto at = [](double x, Vec2 p) { return Vec3{x, p.x, p.y}; };
  for (size_t k = 1; k + 1 < profile.size(); ++k) {
    out.push_back({{at(length, profile[0]), at(length, profile[k]), at(length, profile[k + 1])}});
    out.push_back({{at(0, profile[0]), at(0, profile[k + 1]), at(0, profile[k])}});
  }
  for (size_t k = 0; k < profile.size(); ++k) {
    const Vec2 p = profile[k], q = profile[(k + 1) % profile.size()];
    out.push_back({{at(0, p), at(0, q), at(length, q)}});
    out.push_back({{at(0, p), at(length, q), at(length, p)}});
  }
  return out;
}

// A knurled disc standing on the XY plane: a star of `points` corners, its radius
// alternating by half a millimetre, its caps fans from the centre; 4 points facets.
inline std::vector<StlTriangle> KnurledDisc(int points, double radius, double height) {
  std::vector<StlTriangle> out;
  const auto at = [&](int k, double z) {
    const double a = 2 * M_PI * k / points, r = k % 2 == 0 ? radius : radius - 0.5;
    return Vec3{r * std::cos(a), r * std::sin(a), z};
  };
  const Vec3 bottom{0, 0, 0}, top{0, 0, height};
  for (int k = 0; k < points; ++k) {
    const int n = (k + 1) % points;
    out.push_back({{at(k, 0), at(n, 0), at(n, height)}});
    out.push_back({{at(k, 0), at(n, height), at(k, height)}});
    out.push_back({{top, at(k, height), at(n, height)}});
    out.push_back({{bottom, at(n, 0), at(k, 0)}});
  }
  return out;
}

// An upright cylinder of `sides` facets standing on the XY plane.
inline std::vector<StlTriangle> Cylinder(double radius, double height, int sides) {
  std::vector<StlTriangle> out;
  const Vec3 bottom{radius, radius, 0}, top{radius, radius, height};
  for (int k = 0; k < sides; ++k) {
    const double a = 2 * M_PI * k / sides, b = 2 * M_PI * (k + 1) / sides;
    const Vec3 p{radius + radius * std::cos(a), radius + radius * std::sin(a), 0};
    const Vec3 q{radius + radius * std::cos(b), radius + radius * std::sin(b), 0};
    const Vec3 up{0, 0, height};
    out.push_back({{top, p + up, q + up}});
    out.push_back({{bottom, q, p}});
    out.push_back({{p, q, q + up}});
    out.push_back({{p, q + up, p + up}});
  }
  return out;
}

// The same facets with every coordinate multiplied along each axis: a model in another
// unit, or stretched tall, deep or flat.
inline std::vector<StlTriangle> Stretched(std::vector<StlTriangle> triangles, Vec3 by) {
  for (StlTriangle& t : triangles)
    for (Vec3& p : t.v) p = {p.x * by.x, p.y * by.y, p.z * by.z};
  return triangles;
}

inline std::string AsciiStl(const std::vector<StlTriangle>& triangles) {
  std::string text = "solid test\n";
  char line[160];
  for (const StlTriangle& t : triangles) {
    text += "  facet normal 0 0 0\n    outer loop\n";
    for (const Vec3& p : t.v) {
      std::snprintf(line, sizeof line, "      vertex %.9g %.9g %.9g\n", p.x, p.y, p.z);
      text += line;
    }
    text += "    endloop\n  endfacet\n";
  }
  return text + "endsolid test\n";
}

inline void PutFloat(std::string& bytes, double value) {
  const float f = static_cast<float>(value);
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Binary STL; the header starts with "solid" as some exporters write it.
inline std::string BinaryStl(const std::vector<StlTriangle>& triangles) {
  std::string bytes = "solid binary";
  bytes.resize(80, ' ');
  const uint32_t count = static_cast<uint32_t>(triangles.size());
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((count >> (8 * i)) & 0xFF);
  for (const StlTriangle& t : triangles) {
    for (int k = 0; k < 3; ++k) PutFloat(bytes, 0);
    for (const Vec3& p : t.v) {
      PutFloat(bytes, p.x);
      PutFloat(bytes, p.y);
      PutFloat(bytes, p.z);
    }
    bytes += std::string(2, '\0');
  }
  return bytes;
}

// A bar 6 x 4 x 3 cells of 10 whose back half is cut down to one cell: an L seen from the
// side, with the step hidden from the front and from below.
inline std::vector<StlTriangle> SteppedBar() {
  return Voxels(6, 4, 3, 10, [](int, int j, int k) { return j < 2 || k < 1; });
}

}  // namespace models
