#include "tools/tav_levels/level_figures.h"

#include <cmath>
#include <cstdio>

#include "tools/tav_levels/visibility.h"

namespace {

// As in the perspectives' rounding: a facet of a curve turns by less than 30 degrees.
constexpr double CurveTurnCosine = 0.866;

std::vector<Segment2> PathSegments(const DrawPoint* points, int count) {
  std::vector<Segment2> segments;
  for (int j = 1; j < count; ++j)
    segments.push_back({{double(points[j].x), double(points[j].y)}, {double(points[j + 1].x), double(points[j + 1].y)}});
  return segments;
}

bool Slanted(const Segment2& s) { return std::fabs(s.a.x - s.b.x) > 1e-9 && std::fabs(s.a.y - s.b.y) > 1e-9; }

// Slanted lines, each run of facets that meet end to end at a gentle turn counted once.
int SlantedLines(const std::vector<Segment2>& lines) {
  std::vector<Segment2> slanted;
  for (const Segment2& s : lines)
    if (Slanted(s)) slanted.push_back(s);
  int count = static_cast<int>(slanted.size());
  const auto end = [](const Segment2& s, int k) { return k == 0 ? s.a : s.b; };
  for (size_t i = 0; i < slanted.size(); ++i)
    for (size_t j = i + 1; j < slanted.size(); ++j)
      for (int ki = 0; ki < 2; ++ki)
        for (int kj = 0; kj < 2; ++kj) {
          const Vec2 p = end(slanted[i], ki), q = end(slanted[j], kj);
          if (Length(p - q) > 1e-6) continue;
          const Vec2 u = end(slanted[i], 1 - ki) - p, v = end(slanted[j], 1 - kj) - q;
          if (-Dot(u, v) >= CurveTurnCosine * Length(u) * Length(v)) --count;
        }
  return count;
}

int Straight(const std::vector<Segment2>& lines) {
  int count = 0;
  for (const Segment2& s : lines) count += Slanted(s) ? 0 : 1;
  return count;
}

}  // namespace

ObjectFigures MeasureRecord(const ObjectRecordType& record) {
  ObjectFigures figures;
  for (int i = 2; i <= 7; ++i) {
    const Drawing& d = record.drawing[i];
    ViewLines lines;
    MergeLines(PathSegments(d.visible, d.visibleCount), PathSegments(d.hidden, d.hiddenCount), lines);
    const int slantedVisible = SlantedLines(lines.visible), slantedHidden = SlantedLines(lines.hidden);
    figures.visible += Straight(lines.visible) + slantedVisible;
    figures.hidden += Straight(lines.hidden) + slantedHidden;
    figures.slanted += slantedVisible + slantedHidden;
  }
  return figures;
}

std::string DescribeFigures(const std::string& name, const std::vector<ObjectRecordType>& records) {
  std::string out;
  char line[160];
  double visible = 0, hidden = 0, slanted = 0;
  for (size_t n = 0; n < records.size(); ++n) {
    const ObjectFigures f = MeasureRecord(records[n]);
    std::snprintf(line, sizeof line, "%s, objet %zu : %d traits visibles, %d cachés, %d obliques ou courbes\n",
                  name.c_str(), n + 1, f.visible, f.hidden, f.slanted);
    out += line;
    visible += f.visible, hidden += f.hidden, slanted += f.slanted;
  }
  const double n = records.empty() ? 1.0 : static_cast<double>(records.size());
  std::snprintf(line, sizeof line, "%s : %zu objets, par objet %.1f traits visibles, %.1f cachés, %.1f obliques ou courbes\n",
                name.c_str(), records.size(), visible / n, hidden / n, slanted / n);
  return out + line;
}
