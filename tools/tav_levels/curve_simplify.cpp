#include "tools/tav_levels/curve_simplify.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

using PointKey = std::pair<long long, long long>;

// Segment ends come from the same computation on each side of a meeting, so a fine grid
// joins them; the views' points are whole units and the perspectives' far apart.
PointKey KeyOf(Vec2 p) { return {std::llround(p.x * 1e5), std::llround(p.y * 1e5)}; }

struct Ends {
  std::map<PointKey, std::vector<int>> at;  // the segments that end at each point
};

double DistanceToChord(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 d = b - a;
  const double length = Length(d);
  if (length < 1e-12) return Length(p - a);
  const double t = std::clamp(Dot(p - a, d) / (length * length), 0.0, 1.0);
  return Length(p - (a + d * t));
}

// Douglas and Peucker's reduction of one run, its ends and the marked points kept.
void Reduce(const std::vector<Vec2>& run, const std::vector<bool>& keep, size_t from, size_t to, double tolerance,
            std::vector<bool>& kept) {
  double farthest = 0;
  size_t pick = from;
  for (size_t k = from + 1; k < to; ++k) {
    const double d = keep[k] ? HUGE_VAL : DistanceToChord(run[k], run[from], run[to]);
    if (d > farthest) farthest = d, pick = k;
  }
  if (farthest <= tolerance) return;
  kept[pick] = true;
  Reduce(run, keep, from, pick, tolerance, kept);
  Reduce(run, keep, pick, to, tolerance, kept);
}

// The run's farthest points left, right, down and up: with them, the drawing's box.
std::vector<bool> Extremes(const std::vector<Vec2>& run) {
  std::vector<bool> keep(run.size(), false);
  size_t low[2] = {0, 0}, high[2] = {0, 0};
  for (size_t k = 1; k < run.size(); ++k) {
    if (run[k].x < run[low[0]].x) low[0] = k;
    if (run[k].y < run[low[1]].y) low[1] = k;
    if (run[k].x > run[high[0]].x) high[0] = k;
    if (run[k].y > run[high[1]].y) high[1] = k;
  }
  for (size_t k : {low[0], low[1], high[0], high[1]}) keep[k] = true;
  return keep;
}

void AddRun(const std::vector<Vec2>& run, double tolerance, std::vector<Segment2>& out) {
  std::vector<bool> kept(run.size(), false);
  kept.front() = kept.back() = true;
  const std::vector<bool> keep = Extremes(run);
  for (size_t k = 0; k < run.size(); ++k) kept[k] = kept[k] || keep[k];
  size_t from = 0;
  for (size_t k = 1; k < run.size(); ++k) {
    if (!kept[k]) continue;
    Reduce(run, keep, from, k, tolerance, kept);
    from = k;
  }
  size_t last = 0;
  for (size_t k = 1; k < run.size(); ++k)
    if (kept[k]) out.push_back({run[last], run[k]}), last = k;
}

// The run that starts at segment first from point start, through points of two segments.
std::vector<Vec2> TraceRun(const std::vector<Segment2>& segments, const Ends& ends, int first, Vec2 start,
                           std::vector<bool>& used) {
  std::vector<Vec2> run{start};
  int s = first;
  Vec2 at = start;
  while (s >= 0 && !used[s]) {
    used[s] = true;
    at = Length(segments[s].a - at) < Length(segments[s].b - at) ? segments[s].b : segments[s].a;
    run.push_back(at);
    const std::vector<int>& there = ends.at.at(KeyOf(at));
    s = there.size() == 2 ? (there[0] == s ? there[1] : there[0]) : -1;
  }
  return run;
}

}  // namespace

std::vector<Segment2> SimplifyCurves(const std::vector<Segment2>& segments, double tolerance) {
  Ends ends;
  for (size_t i = 0; i < segments.size(); ++i)
    for (Vec2 p : {segments[i].a, segments[i].b}) ends.at[KeyOf(p)].push_back(static_cast<int>(i));
  std::vector<bool> used(segments.size(), false);
  std::vector<Segment2> out;
  // Runs from each point that is not in the middle of one, then the closed loops left.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& [key, at] : ends.at) {
      if (pass == 0 && at.size() == 2) continue;
      for (int s : at) {
        if (used[s]) continue;
        const Vec2 start = KeyOf(segments[s].a) == key ? segments[s].a : segments[s].b;
        AddRun(TraceRun(segments, ends, s, start, used), tolerance, out);
      }
    }
  return out;
}
