#include "tools/tav_levels/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

using VertexKey = std::tuple<int64_t, int64_t, int64_t>;

// Models come in any unit (metres, millimetres, micrometres), and every tolerance here is
// a fraction of the model's size; beyond these sizes the arithmetic itself would fail.
constexpr double SmallestModel = 1e-200, LargestModel = 1e200;

// CAD exports write a shared corner with the same digits each time; a grid of a millionth
// of the largest coordinate absorbs the last bits of float noise without joining distinct
// corners, and keeps every key far within its range.
double WeldGrid(const std::vector<StlTriangle>& triangles) {
  double largest = 0;
  for (const StlTriangle& t : triangles)
    for (const Vec3& p : t.v) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  return largest > 0 ? 1e6 / largest : 1;
}

VertexKey KeyOf(Vec3 p, double grid) {
  return {std::llround(p.x * grid), std::llround(p.y * grid), std::llround(p.z * grid)};
}

std::string PointText(Vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.3g ; %.3g ; %.3g)", p.x, p.y, p.z);
  return text;
}

void WeldVertices(const std::vector<StlTriangle>& triangles, Mesh& mesh) {
  std::map<VertexKey, int> index;
  const double grid = WeldGrid(triangles);
  for (const StlTriangle& t : triangles) {
    std::array<int, 3> face{};
    for (int k = 0; k < 3; ++k) {
      auto [it, added] = index.try_emplace(KeyOf(t.v[k], grid), static_cast<int>(mesh.vertices.size()));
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

// Both in units of the model's size: a model in metres or in micrometres gives the same.
double SignedVolume(const Mesh& mesh, Vec3 low, double size) {
  double volume = 0;
  const auto at = [&](int k) { return (mesh.vertices[k] - low) * (1 / size); };
  for (const auto& f : mesh.faces) volume += Dot(at(f[0]), Cross(at(f[1]), at(f[2]))) / 6.0;
  return volume;
}

void ComputeNormals(Mesh& mesh, bool flip, double size) {
  mesh.normals.clear();
  for (const auto& f : mesh.faces) {
    const Vec3 o = mesh.vertices[f[0]];
    const Vec3 n = Cross((mesh.vertices[f[1]] - o) * (1 / size), (mesh.vertices[f[2]] - o) * (1 / size));
    const double length = Length(n);
    mesh.normals.push_back(length > 1e-16 ? n * ((flip ? -1.0 : 1.0) / length) : Vec3{});
  }
}

double Largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

}  // namespace

bool BuildMesh(const std::vector<StlTriangle>& triangles, Mesh& mesh, std::string& problem) {
  mesh = Mesh{};
  WeldVertices(triangles, mesh);
  if (mesh.faces.size() < 4) {
    problem = "le modèle n'a pas de volume";
    return false;
  }
  if (!CollectEdges(mesh, problem)) return false;
  Vec3 low, high;
  MeshBounds(mesh, low, high);
  const double largest = Largest(high - low);
  if (!(largest >= SmallestModel && largest <= LargestModel)) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3g", largest);
    problem = std::string("dimensions hors de portée du calcul (") + text + ", de 1e-200 à 1e200)";
    return false;
  }
  const Vec3 size = (high - low) * (1 / largest);
  const double volume = SignedVolume(mesh, low, largest);
  if (std::fabs(volume) < 1e-9 * (size.x * size.y * size.z) || std::fabs(volume) < 1e-18) {
    problem = "le modèle n'a pas de volume";
    return false;
  }
  ComputeNormals(mesh, volume < 0, largest);
  return true;
}

void MeshBounds(const Mesh& mesh, Vec3& low, Vec3& high) {
  low = high = mesh.vertices.empty() ? Vec3{} : mesh.vertices[0];
  for (const Vec3& p : mesh.vertices) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
}
