#include "tools/tav_levels/level_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/tav_levels/french_numbers.h"
#include "tools/tav_levels/level_checks.h"
#include "tools/tav_levels/visibility.h"

namespace {

// A view's curve is a run of facets snapped to whole units: short ones, and longer ones
// where snapping lined several up, turning by up to 45 degrees from one to the next. The
// corners and chamfers of a piece join two longer lines, and a curve ends on the long
// straight lines it is tangent to.
constexpr double CurveTurnCosine = 0.64;  // 50 degrees
constexpr double ShortFacet = 6.0;
constexpr double LongestFacet = 14.0;

bool Slanted(const Segment2& s) { return std::fabs(s.a.x - s.b.x) > 1e-9 && std::fabs(s.a.y - s.b.y) > 1e-9; }

// Two segments, one of them short, that share an end where the drawing turns gently: two
// facets of a curve.
bool Continue(const Segment2& one, const Segment2& other) {
  const double shorter = std::min(Length(one.b - one.a), Length(other.b - other.a));
  const double longer = std::max(Length(one.b - one.a), Length(other.b - other.a));
  if (shorter > ShortFacet || longer > LongestFacet) return false;
  const auto end = [](const Segment2& s, int k) { return k == 0 ? s.a : s.b; };
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const Vec2 p = end(one, i), q = end(other, j);
      if (Length(p - q) > 1e-6) continue;
      const Vec2 u = end(one, 1 - i) - p, v = end(other, 1 - j) - q;
      if (-Dot(u, v) >= CurveTurnCosine * Length(u) * Length(v)) return true;
    }
  return false;
}

int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// The lines as the pupil reads them, a run of facets being one curve; slanted counts
// the curves and the single slanted lines among them.
int CountLines(const std::vector<Segment2>& lines, int& slanted) {
  std::vector<int> parent(lines.size()), size(lines.size(), 1);
  for (size_t i = 0; i < lines.size(); ++i) parent[i] = static_cast<int>(i);
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const int a = Root(parent, static_cast<int>(i)), b = Root(parent, static_cast<int>(j));
      if (a != b && Continue(lines[i], lines[j])) parent[b] = a, size[a] += size[b];
    }
  int count = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Root(parent, static_cast<int>(i)) != static_cast<int>(i)) continue;
    ++count;
    if (size[i] > 1 || Slanted(lines[i])) ++slanted;
  }
  return count;
}

}  // namespace

ObjectFigures MeasureRecord(const ObjectRecordType& record) {
  ObjectFigures figures;
  std::string problem;
  if (!CheckObjectRecord(record, problem)) return figures;  // its counts cannot be trusted
  for (int i = 2; i <= 7; ++i) {
    const Drawing& d = record.drawing[i];
    ViewLines lines;
    MergeLines(ChainSegments(d.visible, d.visibleCount), ChainSegments(d.hidden, d.hiddenCount), lines);
    figures.visible += CountLines(lines.visible, figures.slanted);
    figures.hidden += CountLines(lines.hidden, figures.slanted);
  }
  return figures;
}

namespace {

// One line of an object's counts, or of a level's means per object, after the name.
std::string FiguresLine(double visible, double hidden, double slanted, bool means) {
  auto shown = [means](double n, const char* singular, const char* plural) {
    return means ? TenthsOf(n, singular, plural) : CountOf(std::lround(n), singular, plural);
  };
  return shown(visible, "trait visible", "traits visibles") + ", " + shown(hidden, "caché", "cachés") + ", " +
         shown(slanted, "oblique ou courbe", "obliques ou courbes") + "\n";
}

}  // namespace

std::string DescribeFigures(const std::string& name, const std::vector<ObjectRecordType>& records) {
  std::string out, problem;
  double visible = 0, hidden = 0, slanted = 0;
  int measured = 0;
  for (size_t n = 0; n < records.size(); ++n) {
    const std::string object = name + ", objet " + std::to_string(n + 1) + " : ";
    if (!CheckObjectRecord(records[n], problem)) {
      out += object + "illisible, laissé de côté\n";
      continue;
    }
    const ObjectFigures f = MeasureRecord(records[n]);
    out += object + FiguresLine(f.visible, f.hidden, f.slanted, false);
    visible += f.visible, hidden += f.hidden, slanted += f.slanted;
    ++measured;
  }
  const double n = measured == 0 ? 1.0 : measured;
  return out + name + " : " + CountOf(measured, "objet", "objets") + ", par objet " +
         FiguresLine(visible / n, hidden / n, slanted / n, true);
}
