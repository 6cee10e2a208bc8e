// The eight drawings of an object as projections of the model (Z up, front facing -Y):
// the six views as their observer sees them, and the two cavalier perspectives, the
// first receding up and to the right (front, right side, top), the turned one receding
// down and to the left (front, left side, bottom), depths halved.
#pragma once

#include <cstdint>

#include "tools/tav_levels/geometry.h"

struct ViewSpec {
  int drawing;       // 1..8, its place in the object record
  int16_t viewCode;  // 2..7 for a view, 0 for a perspective
  const char* name;  // as the sheet and the messages name it
  Vec3 across;       // drawing X = across . p
  Vec3 up;           // drawing Y = up . p
  bool perspective;
};

constexpr int DrawingsPerObject = 8;

// Indexed 0..7 for drawings 1..8.
const ViewSpec& ViewOfDrawing(int drawing);

// The direction from the object towards its observer (parallel projection).
Vec3 TowardsObserver(const ViewSpec& view);

inline Vec2 Project(const ViewSpec& view, Vec3 p) { return {Dot(view.across, p), Dot(view.up, p)}; }
