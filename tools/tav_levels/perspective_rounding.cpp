#include "tools/tav_levels/perspective_rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// A facet of a curve turns by a few degrees; a corner of a piece by far more.
constexpr double CurveTurnCosine = 0.866;  // 30 degrees

// Equal coordinates of the model can differ in their last bits after scaling; on a half
// unit, plain rounding would send them to two different units and tilt a level line.
double Nearest(double v) { return std::floor(v + 0.5 + 1e-7); }
Vec2 Nearest(Vec2 p) { return {Nearest(p.x), Nearest(p.y)}; }

// The lines that a point must stay on once rounded, and how far a candidate is from them.
struct Guides {
  std::vector<Segment2> lines;
  bool any = false;  // either, for a curve; all, for lines running through
};

double Off(Vec2 q, const Guides& g) {
  double sum = 0, least = 1e300;
  for (const Segment2& s : g.lines) {
    const double d = DistanceToSegment(q, s);
    sum += d;
    least = std::min(least, d);
  }
  return g.any ? least : sum;
}

// A point where a line ends on another that runs through it keeps to the through line as
// it will be drawn, from its rounded ends (else the chain, which goes along that line to
// reach the point and back, draws a stub beside it), and to the direction of the line
// that ends there. A point of a curve, where exactly two lines meet at a gentle turn,
// keeps to those two lines. Any other point has no guide.
Guides GuidesOf(Vec2 p, const std::vector<Segment2>& lines) {
  Guides through, ends{{}, true};
  for (const Segment2& s : lines) {
    const bool atA = Length(s.a - p) < 1e-6, atB = Length(s.b - p) < 1e-6;
    if (atA || atB)
      ends.lines.push_back(atA ? s : Segment2{s.b, s.a});
    else if (DistanceToSegment(p, s) < 1e-6)
      through.lines.push_back({Nearest(s.a), Nearest(s.b)});
  }
  if (!through.lines.empty()) {
    // The lines that end here keep their direction from their other end, as rounded.
    for (const Segment2& e : ends.lines) through.lines.push_back({Nearest(e.b) + (e.a - e.b), Nearest(e.b)});
    return through;
  }
  if (ends.lines.size() != 2) return {};
  const Vec2 u = ends.lines[0].b - ends.lines[0].a, v = ends.lines[1].b - ends.lines[1].a;
  // The lines leave the point in nearly opposite directions when the drawing turns gently.
  return -Dot(u, v) >= CurveTurnCosine * Length(u) * Length(v) ? ends : Guides{};
}

// The whole point among the four around p that lies closest to its guides.
Vec2 RoundOnGuides(Vec2 p, const Guides& guides) {
  Vec2 best = Nearest(p);
  if (guides.lines.empty()) return best;
  double bestOff = Off(best, guides);
  for (double x : {std::floor(p.x), std::ceil(p.x)})
    for (double y : {std::floor(p.y), std::ceil(p.y)}) {
      const Vec2 q{x, y};
      if (Off(q, guides) < bestOff - 1e-9) best = q, bestOff = Off(q, guides);
    }
  return best;
}

}  // namespace

std::vector<Vec2> RoundPerspectiveChain(const std::vector<Vec2>& chain, const std::vector<Segment2>& lines) {
  std::vector<Vec2> rounded;
  rounded.reserve(chain.size());
  for (Vec2 p : chain) rounded.push_back(RoundOnGuides(p, GuidesOf(p, lines)));
  return rounded;
}
