#include "objects/drawing_likeness.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

// A stretch of the straight line Ux * y - Uy * x = offset, from one abscissa along it to
// another, (Ux, Uy) its direction in lowest terms; a segment of no length is a dot, with
// Ux = Uy = 0, offset its X, and from = to its Y.
struct Stretch {
  int64_t ux, uy, offset, from, to;
  auto Key() const { return std::tie(ux, uy, offset, from, to); }
  bool operator==(const Stretch& other) const { return Key() == other.Key(); }
  bool operator<(const Stretch& other) const { return Key() < other.Key(); }
};

struct Box {
  int32_t minX = 1000, minY = 1000, maxX = -1000, maxY = -1000;
};

int ChainLength(int16_t count, int most) { return std::clamp<int>(count, 0, most); }

// The frames place a drawing by its visible extent, starting from the same bounds as
// the measure does, so that a drawing with no visible point is placed alike.
Box VisibleBox(const Drawing& d) {
  Box box;
  for (int j = 1; j <= ChainLength(d.visibleCount, MaxVisiblePoints); ++j) {
    if (IsPenUp(d.visible[j])) continue;
    box.minX = std::min<int32_t>(box.minX, d.visible[j].x);
    box.maxX = std::max<int32_t>(box.maxX, d.visible[j].x);
    box.minY = std::min<int32_t>(box.minY, d.visible[j].y);
    box.maxY = std::max<int32_t>(box.maxY, d.visible[j].y);
  }
  return box;
}

Stretch StretchOf(int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  int64_t ux = bx - ax, uy = by - ay;
  if (ux == 0 && uy == 0) return Stretch{0, 0, ax, ay, ay};
  const int64_t divisor = std::gcd(std::llabs(ux), std::llabs(uy));
  ux /= divisor;
  uy /= divisor;
  if (ux < 0 || (ux == 0 && uy < 0)) {
    ux = -ux;
    uy = -uy;
  }
  const int64_t ta = ux * ax + uy * ay, tb = ux * bx + uy * by;
  return Stretch{ux, uy, ux * ay - uy * ax, std::min(ta, tb), std::max(ta, tb)};
}

// Stretches of one line that overlap or meet are one line on the screen.
std::vector<Stretch> Merged(std::vector<Stretch> stretches) {
  std::sort(stretches.begin(), stretches.end());
  std::vector<Stretch> merged;
  for (const Stretch& s : stretches) {
    Stretch* last = merged.empty() ? nullptr : &merged.back();
    if (last != nullptr && last->ux == s.ux && last->uy == s.uy && last->offset == s.offset && s.from <= last->to) {
      last->to = std::max(last->to, s.to);
    } else {
      merged.push_back(s);
    }
  }
  return merged;
}

std::vector<Stretch> LinesOf(const DrawPoint* points, int count, const Box& box) {
  std::vector<Stretch> stretches;
  for (int k = 1; k < count; ++k) {
    const DrawPoint a = points[k], b = points[k + 1];
    if (IsPenUp(a) || IsPenUp(b)) continue;
    stretches.push_back(StretchOf(a.x - box.minX, a.y - box.minY, b.x - box.minX, b.y - box.minY));
  }
  return Merged(stretches);
}

}  // namespace

bool SameAsDrawn(const Drawing& a, const Drawing& b) {
  const Box boxA = VisibleBox(a), boxB = VisibleBox(b);
  if (boxA.maxX - boxA.minX != boxB.maxX - boxB.minX || boxA.maxY - boxA.minY != boxB.maxY - boxB.minY) return false;
  return LinesOf(a.visible, ChainLength(a.visibleCount, MaxVisiblePoints), boxA) ==
             LinesOf(b.visible, ChainLength(b.visibleCount, MaxVisiblePoints), boxB) &&
         LinesOf(a.hidden, ChainLength(a.hiddenCount, MaxHiddenPoints), boxA) ==
             LinesOf(b.hidden, ChainLength(b.hiddenCount, MaxHiddenPoints), boxB);
}
