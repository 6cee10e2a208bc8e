#include "tools/tav_levels/perspective_rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// A facet of a curve turns by a few degrees; a corner of a piece by far more.
constexpr double CurveTurnCosine = 0.866;  // 30 degrees

// Equal coordinates of the model can differ in their last bits after scaling; on a half
// unit, plain rounding would send them to two different units and tilt a level line.
double Nearest(double v) { return std::floor(v + 0.5 + 1e-7); }

double DistanceToSegment(Vec2 p, const Segment2& s) {
  const Vec2 d = s.b - s.a;
  const double t = std::clamp(Dot(p - s.a, d) / Dot(d, d), 0.0, 1.0);
  return Length(p - (s.a + d * t));
}

// The two lines of a curve point, or fewer than two when the point is a corner, an end
// or a crossing.
int CurveLines(Vec2 p, const std::vector<Segment2>& lines, Segment2 found[2]) {
  int ends = 0;
  for (const Segment2& s : lines) {
    const bool atA = Length(s.a - p) < 1e-6, atB = Length(s.b - p) < 1e-6;
    if (!atA && !atB) {
      if (DistanceToSegment(p, s) < 1e-6) return 0;  // a line runs through: a crossing
      continue;
    }
    if (ends == 2) return 0;
    found[ends++] = atA ? s : Segment2{s.b, s.a};
  }
  if (ends < 2) return 0;
  const Vec2 u = found[0].b - found[0].a, v = found[1].b - found[1].a;
  // The lines leave the point in nearly opposite directions when the drawing turns gently.
  return -Dot(u, v) >= CurveTurnCosine * Length(u) * Length(v) ? 2 : 0;
}

Vec2 RoundOnCurve(Vec2 p, const Segment2 curve[2]) {
  Vec2 best{Nearest(p.x), Nearest(p.y)};
  const auto off = [&](Vec2 q) {
    return std::min(DistanceToSegment(q, curve[0]), DistanceToSegment(q, curve[1]));
  };
  double bestOff = off(best);
  for (double x : {std::floor(p.x), std::ceil(p.x)})
    for (double y : {std::floor(p.y), std::ceil(p.y)}) {
      const Vec2 q{x, y};
      if (off(q) < bestOff - 1e-9) best = q, bestOff = off(q);
    }
  return best;
}

}  // namespace

std::vector<Vec2> RoundPerspectiveChain(const std::vector<Vec2>& chain, const std::vector<Segment2>& lines) {
  std::vector<Vec2> rounded;
  rounded.reserve(chain.size());
  for (Vec2 p : chain) {
    Segment2 curve[2];
    rounded.push_back(CurveLines(p, lines, curve) == 2 ? RoundOnCurve(p, curve) : Vec2{Nearest(p.x), Nearest(p.y)});
  }
  return rounded;
}
