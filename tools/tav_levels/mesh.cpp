#include "tools/tav_levels/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

using VertexKey = std::tuple<int64_t, int64_t, int64_t>;

// CAD exports write a shared corner with the same digits each time; a fine grid absorbs
// the last bit of float noise without joining distinct corners.
VertexKey KeyOf(Vec3 p) {
  constexpr double Grid = 1e5;
  return {std::llround(p.x * Grid), std::llround(p.y * Grid), std::llround(p.z * Grid)};
}

std::string PointText(Vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.3g ; %.3g ; %.3g)", p.x, p.y, p.z);
  return text;
}

void WeldVertices(const std::vector<StlTriangle>& triangles, Mesh& mesh) {
  std::map<VertexKey, int> index;
  for (const StlTriangle& t : triangles) {
    std::array<int, 3> face{};
    for (int k = 0; k < 3; ++k) {
      auto [it, added] = index.try_emplace(KeyOf(t.v[k]), static_cast<int>(mesh.vertices.size()));
      if (added) mesh.vertices.push_back(t.v[k]);
      face[k] = it->second;
    }
    if (face[0] != face[1] && face[1] != face[2] && face[0] != face[2]) mesh.faces.push_back(face);
  }
}

struct EdgeUse {
  int forward = 0;  // uses running from the smaller vertex index to the larger
  int backward = 0;
  int faceForward = -1;
  int faceBackward = -1;
};

bool CollectEdges(Mesh& mesh, std::string& problem) {
  std::map<std::pair<int, int>, EdgeUse> uses;
  for (size_t f = 0; f < mesh.faces.size(); ++f) {
    for (int k = 0; k < 3; ++k) {
      const int p = mesh.faces[f][k];
      const int q = mesh.faces[f][(k + 1) % 3];
      EdgeUse& use = uses[{std::min(p, q), std::max(p, q)}];
      if (p < q) { ++use.forward; use.faceForward = static_cast<int>(f); }
      else { ++use.backward; use.faceBackward = static_cast<int>(f); }
    }
  }
  for (const auto& [key, use] : uses) {
    const std::string where = PointText(mesh.vertices[key.first]) + " - " + PointText(mesh.vertices[key.second]);
    if (use.forward + use.backward == 1) {
      problem = "maillage non fermé : arête ouverte " + where;
      return false;
    }
    if (use.forward + use.backward > 2) {
      problem = "maillage non manifold : arête partagée par " + std::to_string(use.forward + use.backward) +
                " facettes " + where;
      return false;
    }
    if (use.forward != 1) {
      problem = "facettes mal orientées autour de l'arête " + where;
      return false;
    }
    mesh.edges.push_back({key.first, key.second, use.faceForward, use.faceBackward});
  }
  return true;
}

double SignedVolume(const Mesh& mesh) {
  double volume = 0;
  for (const auto& f : mesh.faces)
    volume += Dot(mesh.vertices[f[0]], Cross(mesh.vertices[f[1]], mesh.vertices[f[2]])) / 6.0;
  return volume;
}

void ComputeNormals(Mesh& mesh, bool flip) {
  mesh.normals.clear();
  for (const auto& f : mesh.faces) {
    const Vec3 n = Cross(mesh.vertices[f[1]] - mesh.vertices[f[0]], mesh.vertices[f[2]] - mesh.vertices[f[0]]);
    const double length = Length(n);
    mesh.normals.push_back(length > 1e-12 ? n * ((flip ? -1.0 : 1.0) / length) : Vec3{});
  }
}

}  // namespace

bool BuildMesh(const std::vector<StlTriangle>& triangles, Mesh& mesh, std::string& problem) {
  mesh = Mesh{};
  WeldVertices(triangles, mesh);
  if (mesh.faces.size() < 4) {
    problem = "le modèle n'a pas de volume";
    return false;
  }
  if (!CollectEdges(mesh, problem)) return false;
  const double volume = SignedVolume(mesh);
  Vec3 low, high;
  MeshBounds(mesh, low, high);
  const Vec3 size = high - low;
  if (std::fabs(volume) < 1e-9 * (size.x * size.y * size.z) || std::fabs(volume) < 1e-12) {
    problem = "le modèle n'a pas de volume";
    return false;
  }
  ComputeNormals(mesh, volume < 0);
  return true;
}

void MeshBounds(const Mesh& mesh, Vec3& low, Vec3& high) {
  low = high = mesh.vertices.empty() ? Vec3{} : mesh.vertices[0];
  for (const Vec3& p : mesh.vertices) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
}
