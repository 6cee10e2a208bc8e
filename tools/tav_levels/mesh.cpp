#include "tools/tav_levels/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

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

// One face's run along an edge, from vertex `from`; faces that run an edge both ways
// close the surface there.
struct EdgeUse {
  int low = 0, high = 0;  // vertex indices, low < high
  int face = 0;
  bool forward = false;  // the face runs the edge from low to high
  bool operator<(const EdgeUse& o) const { return std::tie(low, high, face) < std::tie(o.low, o.high, o.face); }
};

std::vector<EdgeUse> EdgeUses(const Mesh& mesh) {
  std::vector<EdgeUse> uses;
  uses.reserve(mesh.faces.size() * 3);
  for (size_t f = 0; f < mesh.faces.size(); ++f)
    for (int k = 0; k < 3; ++k) {
      const int p = mesh.faces[f][k], q = mesh.faces[f][(k + 1) % 3];
      uses.push_back({std::min(p, q), std::max(p, q), static_cast<int>(f), p < q});
    }
  std::sort(uses.begin(), uses.end());
  return uses;
}

Vec3 FaceNormal(const Mesh& mesh, int f) {
  const Vec3 o = mesh.vertices[mesh.faces[f][0]];
  return Cross(mesh.vertices[mesh.faces[f][1]] - o, mesh.vertices[mesh.faces[f][2]] - o);
}

int ThirdCorner(const Mesh& mesh, int f, int a, int b) {
  for (int k : mesh.faces[f])
    if (k != a && k != b) return k;
  return a;
}

// Two bodies of a part that touch along an edge put four faces on it, two each way. Each
// face is joined to its neighbour around the edge on the side the solid fills, so that
// each body keeps its own corner. The faces are ordered by their angle about the edge.
// flat: on a failure, two of the faces lie one on the other, a wall of no thickness.
bool PairAroundEdge(const Mesh& mesh, const EdgeUse* uses, int count, std::vector<MeshEdge>& edges, bool& flat) {
  const Vec3 a = mesh.vertices[uses[0].low], d = mesh.vertices[uses[0].high] - a;
  const Vec3 axis = d * (1 / Length(d));
  struct Around { double angle; const EdgeUse* use; bool solidAhead; };
  std::vector<Around> around;
  Vec3 u{};
  for (int i = 0; i < count; ++i) {
    const Vec3 w0 = mesh.vertices[ThirdCorner(mesh, uses[i].face, uses[i].low, uses[i].high)] - a;
    const Vec3 w = w0 - axis * Dot(w0, axis);
    if (i == 0) u = w * (1 / Length(w));
    const Vec3 v = Cross(axis, u);
    const Vec3 ahead = Cross(axis, w);  // the way the angle grows, at this face
    around.push_back({std::atan2(Dot(w, v), Dot(w, u)), &uses[i], Dot(FaceNormal(mesh, uses[i].face), ahead) < 0});
  }
  std::sort(around.begin(), around.end(), [](const Around& p, const Around& q) { return p.angle < q.angle; });
  flat = false;
  for (int i = 0; i + 1 < count; ++i) flat = flat || around[i + 1].angle - around[i].angle < 1e-9;
  for (int i = 0; i < count; ++i) {
    const Around& here = around[i];
    if (!here.solidAhead) continue;
    const Around& next = around[(i + 1) % count];
    if (here.use->forward == next.use->forward) return false;
    const EdgeUse* f = here.use->forward ? here.use : next.use;
    const EdgeUse* b = here.use->forward ? next.use : here.use;
    edges.push_back({here.use->low, here.use->high, f->face, b->face});
  }
  return true;
}

// What a teacher can act on: where the surface is open or joined wrongly, by a corner.
bool EdgeProblem(const Mesh& mesh, const EdgeUse* uses, int count, int forward, std::string& problem) {
  if (count == 2 && forward == 1) return false;  // the usual edge, told without a word
  const std::string corner = PointText(mesh.vertices[uses[0].low]);
  const std::string where = corner + " - " + PointText(mesh.vertices[uses[0].high]);
  if (count == 1) {
    problem = "le modèle n'est pas fermé : une face manque près du coin " + corner;
    return true;
  }
  if (count % 2 == 1 || count > 4) {
    problem = "le modèle n'est pas un solide : " + std::to_string(count) + " facettes se rejoignent sur l'arête " + where;
    return true;
  }
  if (forward != count - forward) {
    problem = "facettes mal orientées autour de l'arête " + where;
    return true;
  }
  return false;
}

bool CollectEdges(Mesh& mesh, std::string& problem) {
  const std::vector<EdgeUse> uses = EdgeUses(mesh);
  for (size_t i = 0; i < uses.size();) {
    size_t j = i;
    int forward = 0;
    for (; j < uses.size() && uses[j].low == uses[i].low && uses[j].high == uses[i].high; ++j) forward += uses[j].forward;
    const int count = static_cast<int>(j - i);
    if (EdgeProblem(mesh, &uses[i], count, forward, problem)) return false;
    if (count == 2) {
      const EdgeUse& f = uses[i].forward ? uses[i] : uses[i + 1];
      const EdgeUse& b = uses[i].forward ? uses[i + 1] : uses[i];
      mesh.edges.push_back({uses[i].low, uses[i].high, f.face, b.face});
    } else if (bool flat = false; !PairAroundEdge(mesh, &uses[i], count, mesh.edges, flat)) {
      const std::string where = PointText(mesh.vertices[uses[i].low]) + " - " + PointText(mesh.vertices[uses[i].high]);
      problem = flat ? "le modèle a une paroi sans épaisseur (deux faces l'une sur l'autre) sur l'arête " + where +
                           " : à épaissir ou à retirer"
                     : "facettes mal orientées autour de l'arête " + where;
      return false;
    }
    i = j;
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
