// What hides what in one drawing: the faces that can stand between a point of the solid
// and the observer, filed in a grid over the drawing, and the test of a point against
// them.
#pragma once

#include <cstddef>
#include <vector>

#include "tools/tav_levels/cell_grid.h"
#include "tools/tav_levels/mesh.h"
#include "tools/tav_levels/projection.h"

// A face as the test reads it, its projection's box and sides beside its depth, so that
// most faces are set aside without reading the mesh.
struct FaceCard {
  double nearest = 0;     // its corner nearest to the observer, as depth
  Vec2 low, high;         // its projection's box
  Vec2 inward[3];         // unit normals of its projected sides, towards the inside
  double offset[3] = {};  // of each side's line along its normal
  int face = 0;
};

// In each cell the cards come nearest corner first: a point's test ends at the first
// face wholly behind it, as no later one can be in front of it.
struct FaceIndex {
  std::vector<FaceCard> cards;
  CellGrid grid;  // items: indices into cards
  ViewSpec view;
  Vec3 towards;  // unit, from the drawing towards the observer
};

// tests: about how many points will be tested, which sets how fine the grid is.
FaceIndex IndexFaces(const Mesh& placed, const ViewSpec& view, size_t tests);

// Whether the ray from origin along direction (unit) meets face f beyond 1e-4, its border
// included: the test that decides, which the index only spares.
bool RayHitsFace(const Mesh& placed, size_t f, Vec3 origin, Vec3 direction);

// Whether a face of the solid lies between the point and the observer, a face touched
// at its border included. hint: the card that hid the last point tested (or -1), tried
// first, as points tested one after another lie close together.
bool IsHidden(const Mesh& placed, const FaceIndex& faces, Vec3 point, int& hint);
