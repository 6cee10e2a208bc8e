// The index of what hides what must answer exactly as testing every face of the solid
// would: it only spares tests. Checked at every corner, side middle and face middle of
// solids with steps, holes, bodies touching along an edge, fans of long facets and
// creases everywhere, in every drawing, with grids coarse and fine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/tools_tav_levels_models.h"
#include "tools/tav_levels/face_index.h"
#include "tools/tav_levels/scaling.h"

namespace {

bool HiddenByAnyFace(const Mesh& placed, Vec3 point, Vec3 towards) {
  for (size_t f = 0; f < placed.faces.size(); ++f)
    if (RayHitsFace(placed, f, point, towards)) return true;
  return false;
}

std::vector<Vec3> SamplePoints(const Mesh& m) {
  std::vector<Vec3> points = m.vertices;
  for (const MeshEdge& e : m.edges) points.push_back(Lerp(m.vertices[e.a], m.vertices[e.b], 0.5));
  for (const auto& f : m.faces) points.push_back((m.vertices[f[0]] + m.vertices[f[1]] + m.vertices[f[2]]) * (1.0 / 3));
  return points;
}

// A block 40 x 20 x 10 on a block standing beside it, the two meeting along one edge
// only: four facets on that edge.
std::vector<StlTriangle> TouchingBlocks() {
  return models::Voxels(2, 1, 2, 10, [](int i, int, int k) { return i == k; });
}

// A plate with a square hole through it and a blind pocket from below.
std::vector<StlTriangle> PlateWithHoles() {
  return models::Voxels(5, 4, 2, 10, [](int i, int j, int k) {
    if (i == 1 && j == 1) return false;
    return !(i == 3 && j == 2 && k == 0);
  });
}

// Uneven ground on a block: every edge of its top a crease.
std::vector<StlTriangle> RoughTop() {
  std::vector<StlTriangle> out;
  const int n = 12;
  const auto height = [](int i, int j) { return 8 + 3 * std::sin(i * 1.7 + j * 2.3) * std::cos(j * 0.9 - i); };
  const auto at = [&](int i, int j, bool top) { return Vec3{i * 5.0, j * 5.0, top ? height(i, j) : 0}; };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      out.push_back({{at(i, j, true), at(i + 1, j, true), at(i + 1, j + 1, true)}});
      out.push_back({{at(i, j, true), at(i + 1, j + 1, true), at(i, j + 1, true)}});
      out.push_back({{at(i, j, false), at(i + 1, j + 1, false), at(i + 1, j, false)}});
      out.push_back({{at(i, j, false), at(i, j + 1, false), at(i + 1, j + 1, false)}});
    }
  const auto side = [&](int i0, int j0, int i1, int j1) {
    out.push_back({{at(i0, j0, false), at(i1, j1, false), at(i1, j1, true)}});
    out.push_back({{at(i0, j0, false), at(i1, j1, true), at(i0, j0, true)}});
  };
  for (int k = 0; k < n; ++k) {
    side(k, 0, k + 1, 0);
    side(n, k, n, k + 1);
    side(k + 1, n, k, n);
    side(0, k + 1, 0, k);
  }
  return out;
}

struct Solid {
  const char* name;
  std::vector<StlTriangle> triangles;
};

}  // namespace

TEST(TavLevelsHiding, TheIndexAnswersAsEveryFaceWould) {
  const std::vector<Solid> solids = {
      {"barre à gradin", models::SteppedBar()},
      {"blocs qui se touchent", TouchingBlocks()},
      {"plaque trouée", PlateWithHoles()},
      {"disque moleté", models::KnurledDisc(90, 30, 8)},
      {"disque finement moleté", models::KnurledDisc(240, 30, 8)},
      {"cylindre", models::Cylinder(20, 30, 48)},
      {"dessus bosselé", RoughTop()},
  };
  for (const Solid& solid : solids) {
    Mesh mesh, placed;
    std::string problem;
    ASSERT_TRUE(BuildMesh(solid.triangles, mesh, problem)) << solid.name << ": " << problem;
    std::vector<Vec3> snapped;
    PlaceMesh(mesh, ChooseScale(mesh), placed, snapped);
    const std::vector<Vec3> points = SamplePoints(placed);
    for (int d = 1; d <= DrawingsPerObject; ++d)
      for (size_t tests : {size_t{1}, points.size(), size_t{100000000}}) {
        const FaceIndex index = IndexFaces(placed, ViewOfDrawing(d), tests);
        int hint = -1, differ = 0, differAlone = 0, hidden = 0;
        for (Vec3 p : points) {
          const bool expected = HiddenByAnyFace(placed, p, index.towards);
          int none = -1;
          hidden += expected;
          differAlone += IsHidden(placed, index, p, none) != expected;
          differ += IsHidden(placed, index, p, hint) != expected;
        }
        EXPECT_EQ(differAlone, 0) << solid.name << ", drawing " << d << ", grid for " << tests << " tests, no hint";
        EXPECT_EQ(differ, 0) << solid.name << ", drawing " << d << ", grid for " << tests << " tests";
        EXPECT_GT(hidden, 0) << solid.name << ", drawing " << d << ": the points must include hidden ones";
      }
  }
}
