// A closed triangle mesh welded from STL facets: shared vertices, outward unit normals,
// and every edge with the two faces it lies between.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/tav_levels/geometry.h"
#include "tools/tav_levels/stl_reader.h"

struct MeshEdge {
  int a = 0;  // vertex indices, a < b
  int b = 0;
  int face1 = 0;
  int face2 = 0;
};

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<std::array<int, 3>> faces;
  std::vector<Vec3> normals;  // unit, outward; zero for a sliver face
  std::vector<MeshEdge> edges;
};

// Welds the facets and checks that they close a solid: every edge between exactly two
// faces that run it in opposite directions. Normals are turned outwards if the whole
// mesh was wound inside out. On a fault, problem says what is wrong, in French.
bool BuildMesh(const std::vector<StlTriangle>& triangles, Mesh& mesh, std::string& problem);

// Smallest and largest corner of the vertices' bounding box.
void MeshBounds(const Mesh& mesh, Vec3& low, Vec3& high);
