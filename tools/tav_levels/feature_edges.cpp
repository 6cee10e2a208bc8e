/*
 * Marks the creases of a mesh once, then picks for each direction of view the edges to draw.
 * FindCreases replaces the normals of degenerate faces before it compares any, and EdgesSeenFrom
 * reads those same normals, so a FeatureSet goes only with the mesh it was made from.
 */
#include "tools/tav_levels/feature_edges.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

bool IsSliver(Vec3 n) { return Dot(n, n) < 0.5; }

// A sliver face (three corners in a line) has no normal; it lies along the edge where
// its neighbour across its longest side meets the rest, so it takes that normal.
void FillSliverNormals(const Mesh& mesh, std::vector<Vec3>& normals) {
  // The lookup below puts the smaller vertex index first, so it relies on each edge being stored
  // with a below b.
  std::map<std::pair<int, int>, const MeshEdge*> byEnds;
  for (const MeshEdge& e : mesh.edges) byEnds[{e.a, e.b}] = &e;
  for (size_t f = 0; f < mesh.faces.size(); ++f) {
    if (!IsSliver(normals[f])) continue;
    const auto& corners = mesh.faces[f];
    int best = 0;
    double longest = -1;
    for (int k = 0; k < 3; ++k) {
      const double length = Length(mesh.vertices[corners[k]] - mesh.vertices[corners[(k + 1) % 3]]);
      if (length > longest) { longest = length; best = k; }
    }
    const int p = corners[best];
    const int q = corners[(best + 1) % 3];
    const MeshEdge* e = byEnds[{std::min(p, q), std::max(p, q)}];
    const int other = e->face1 == static_cast<int>(f) ? e->face2 : e->face1;
    normals[f] = mesh.normals[other];
  }
}

int Facing(Vec3 normal, Vec3 towardsObserver) {
  constexpr double EdgeOn = 1e-6;
  const double d = Dot(normal, towardsObserver);
  return d > EdgeOn ? 1 : (d < -EdgeOn ? -1 : 0);
}

}  // namespace

FeatureSet FindCreases(const Mesh& mesh, double angleDegrees) {
  FeatureSet features;
  features.normals = mesh.normals;
  FillSliverNormals(mesh, features.normals);
  // The cosine falls as the angle grows, so a product below the limit is a sharper turn: at 20
  // degrees the limit is about 0.94, a right angle gives 0 and is a crease, facets 10 degrees
  // apart give 0.98 and are not.
  const double limit = std::cos(angleDegrees * 3.14159265358979323846 / 180.0);
  for (const MeshEdge& e : mesh.edges)
    features.crease.push_back(Dot(features.normals[e.face1], features.normals[e.face2]) < limit);
  return features;
}

std::vector<int> EdgesSeenFrom(const Mesh& mesh, const FeatureSet& features, Vec3 towardsObserver) {
  std::vector<int> seen;
  for (size_t i = 0; i < mesh.edges.size(); ++i) {
    const MeshEdge& e = mesh.edges[i];
    // A face seen edge-on counts as 0, so a cube seen from the front keeps the edges between its
    // front (1) and its sides (0).
    const bool outline = Facing(features.normals[e.face1], towardsObserver) !=
                         Facing(features.normals[e.face2], towardsObserver);
    if (features.crease[i] || outline) seen.push_back(static_cast<int>(i));
  }
  return seen;
}
