// Which edges of a mesh are lines of the drawing: the creases of the solid, where two
// faces meet at an angle, and for one direction of view its outline, where the surface
// turns from facing the observer to facing away. The facets of a smooth surface meet at
// small angles and give no line of their own.
#pragma once

#include <vector>

#include "tools/tav_levels/mesh.h"

constexpr double CreaseAngleDegrees = 20.0;

struct FeatureSet {
  std::vector<Vec3> normals;  // per face, a sliver taking its neighbour's
  std::vector<bool> crease;   // per edge of the mesh
};

FeatureSet FindCreases(const Mesh& mesh, double angleDegrees = CreaseAngleDegrees);

// Indices into mesh.edges of the creases and of the outline seen from the direction.
std::vector<int> EdgesSeenFrom(const Mesh& mesh, const FeatureSet& features, Vec3 towardsObserver);
