#include "tools/tav_levels/visibility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "tools/tav_levels/face_index.h"

namespace {

// More lines than a perspective of some hundred units can show apart.
constexpr size_t FinePerspectiveEdges = 20000;

// The two pairs of ends correspond, so a fraction along a-b can be used as the same fraction along
// a3-b3.
struct ProjectedEdge {
  Vec2 a, b;  // from the snapped vertices
  Vec3 a3, b3;  // in the placed mesh
};

// Adds to cuts the fractions of e, between 0 and 1, at which o meets it. Edge e must have some
// length, which ProjectEdges ensures.
void AddCrossing(const ProjectedEdge& e, const ProjectedEdge& o, std::vector<double>& cuts) {
  constexpr double Eps = 1e-9;
  const Vec2 r = e.b - e.a;
  const Vec2 s = o.b - o.a;
  const double denom = Cross(r, s);
  const double scale = Length(r) * Length(s);
  if (std::fabs(denom) > Eps * scale) {
    // Solves e.a + t * r = o.a + u * s. For e from (0, 0) to (10, 0) and o from (4, -2) to (4, 2),
    // t is 16 / 40 = 0.4 and u is 0.5.
    const double t = Cross(o.a - e.a, s) / denom;
    const double u = Cross(o.a - e.a, r) / denom;
    // The ends of e are excluded because 0 and 1 are already cuts. The ends of o are included, so
    // an edge that merely stops on e still cuts it.
    if (t > Eps && t < 1 - Eps && u > -Eps && u < 1 + Eps) cuts.push_back(t);
    return;
  }
  if (std::fabs(Cross(o.a - e.a, r)) > 1e-7 * Length(r)) return;  // parallel, apart
  for (Vec2 p : {o.a, o.b}) {
    // On a shared line, e is cut where o begins or ends. With e from 0 to 10 and o from 3 to 15,
    // the fractions are 0.3 and 1.5, and only 0.3 is kept.
    const double t = Dot(p - e.a, r) / Dot(r, r);
    if (t > Eps && t < 1 - Eps) cuts.push_back(t);
  }
}

// About as many cells as boxes, at most 256 a side (a drawing is some hundred units),
// and no smaller than the boxes are on average: long segments then cover a few cells
// each, not thousands.
CellGrid MakeGrid(const std::vector<std::pair<Vec2, Vec2>>& boxes) {
  CellGrid grid;
  Vec2 low{1e300, 1e300}, high{-1e300, -1e300};
  double extent = 0;
  for (const auto& [a, b] : boxes) {
    low = {std::min({low.x, a.x, b.x}), std::min({low.y, a.y, b.y})};
    high = {std::max({high.x, a.x, b.x}), std::max({high.y, a.y, b.y})};
    extent += std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  }
  if (boxes.empty()) low = high = Vec2{};
  const double side = std::max({high.x - low.x, high.y - low.y, 1e-9});
  const int across = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(boxes.size()))), 1, 256);
  grid.low = low;
  grid.cell = std::max(side / across, boxes.empty() ? 0.0 : extent / static_cast<double>(boxes.size())) * (1 + 1e-9);
  grid.columns = std::max(1, static_cast<int>((high.x - low.x) / grid.cell) + 1);
  grid.rows = std::max(1, static_cast<int>((high.y - low.y) / grid.cell) + 1);
  FileItems(grid, boxes.size(), [&](size_t i, auto visit) { grid.Cells(boxes[i].first, boxes[i].second, visit); });
  return grid;
}

std::vector<ProjectedEdge> ProjectEdges(const Mesh& placed, const std::vector<Vec3>& snapped,
                                        const FeatureSet& features, const ViewSpec& view) {
  std::vector<ProjectedEdge> edges;
  // The views share their sizes through the snapped corners; a perspective is rounded
  // once, when it is stored, and keeps its curves smoother for it.
  const std::vector<Vec3>& corners = view.perspective ? placed.vertices : snapped;
  const std::vector<int> seen = EdgesSeenFrom(placed, features, TowardsObserver(view));
  // A perspective of very fine curves has its points put on a grid of a quarter unit,
  // below the whole unit it is stored in, so that facets finer than that fall to nothing
  // (as the views' facets do on their whole units) before they are cut and tested.
  const bool fine = view.perspective && seen.size() > FinePerspectiveEdges;
  const auto at = [&](int k) {
    const Vec2 p = Project(view, corners[k]);
    return fine ? Vec2{std::round(p.x * 4) / 4, std::round(p.y * 4) / 4} : p;
  };
  for (int i : seen) {
    const MeshEdge& e = placed.edges[i];
    ProjectedEdge p{at(e.a), at(e.b), placed.vertices[e.a], placed.vertices[e.b]};
    if (Length(p.b - p.a) > 1e-9) edges.push_back(p);
  }
  return edges;
}

// Edges that project onto one segment (the snapped corners line many up) are cut once;
// each piece is visible when any of them is seen there, as a visible line covers a
// hidden one.
struct SharedSegment {
  Vec2 a, b;
  std::vector<std::pair<int, bool>> edges;  // and whether it runs from b to a
};

std::vector<SharedSegment> ShareSegments(const std::vector<ProjectedEdge>& edges) {
  std::map<std::array<long long, 4>, int> byEnds;
  std::vector<SharedSegment> shared;
  const auto key = [](Vec2 p) { return std::pair{std::llround(p.x * 1e6), std::llround(p.y * 1e6)}; };
  for (size_t i = 0; i < edges.size(); ++i) {
    auto a = key(edges[i].a), b = key(edges[i].b);
    const bool reversed = b < a;
    if (reversed) std::swap(a, b);
    auto [it, added] = byEnds.try_emplace({a.first, a.second, b.first, b.second}, static_cast<int>(shared.size()));
    if (added) shared.push_back({reversed ? edges[i].b : edges[i].a, reversed ? edges[i].a : edges[i].b, {}});
    shared[it->second].edges.push_back({static_cast<int>(i), reversed});
  }
  return shared;
}

// Where more edges than this draw one line (the ribs of a knurl rounded together in a
// perspective), the line is judged on its nearest edges: those farther lie behind them,
// all but the rounding, and testing each would cost hundreds of tests a piece.
constexpr size_t NearestEdgesTested = 8;

void NearestFirst(const std::vector<ProjectedEdge>& edges, Vec3 towards, std::vector<SharedSegment>& segments) {
  for (SharedSegment& s : segments) {
    if (s.edges.size() <= NearestEdgesTested) continue;
    const auto depth = [&](std::pair<int, bool> e) {
      return Dot(Lerp(edges[e.first].a3, edges[e.first].b3, 0.5), towards);
    };
    std::stable_sort(s.edges.begin(), s.edges.end(), [&](auto p, auto q) { return depth(p) > depth(q); });
  }
}

CellGrid SegmentGrid(const std::vector<SharedSegment>& segments) {
  std::vector<std::pair<Vec2, Vec2>> boxes;
  boxes.reserve(segments.size());
  for (const SharedSegment& s : segments) boxes.push_back({s.a, s.b});
  return MakeGrid(boxes);
}

// The segments near one, each once: those that share a cell of the grid with it.
std::vector<int> Neighbours(const CellGrid& grid, const SharedSegment& s, int self, std::vector<int>& seen) {
  std::vector<int> near;
  grid.Near(s.a, s.b, [&](int j) {
    if (j != self && seen[j] != self) seen[j] = self, near.push_back(j);
  });
  return near;
}

// Between cuts k and k + 1 of a segment of that length, a piece worth a test.
bool IsPiece(const std::vector<double>& cuts, size_t k, double length) {
  return (cuts[k + 1] - cuts[k]) * length >= 1e-6;
}

// Each segment's cuts where others cross it, 0 and 1 among them. False past the budget of
// pieces, before any face is tested. tests: the most points the pieces could test.
bool CutSegments(const std::vector<SharedSegment>& segments, std::vector<std::vector<double>>& cuts, size_t& tests) {
  const CellGrid grid = SegmentGrid(segments);
  std::vector<int> seen(segments.size(), -1);
  size_t pieces = 0;
  tests = 0;
  cuts.assign(segments.size(), {});
  for (size_t i = 0; i < segments.size(); ++i) {
    const SharedSegment& s = segments[i];
    const ProjectedEdge e{s.a, s.b, {}, {}};
    std::vector<double>& at = cuts[i];
    at = {0.0, 1.0};
    for (int j : Neighbours(grid, s, static_cast<int>(i), seen))
      AddCrossing(e, {segments[j].a, segments[j].b, {}, {}}, at);
    std::sort(at.begin(), at.end());
    if (pieces + at.size() > PieceBudget) return false;
    for (size_t k = 0; k + 1 < at.size(); ++k)
      if (IsPiece(at, k, Length(e.b - e.a)))
        ++pieces, tests += std::min(s.edges.size(), NearestEdgesTested);
  }
  return true;
}

bool ClassifyPieces(const Mesh& placed, const ViewSpec& view, const std::vector<ProjectedEdge>& edges,
                    std::vector<Segment2>& visible, std::vector<Segment2>& hidden) {
  std::vector<SharedSegment> segments = ShareSegments(edges);
  NearestFirst(edges, TowardsObserver(view), segments);
  std::vector<std::vector<double>> cuts;
  size_t tests = 0;
  if (!CutSegments(segments, cuts, tests)) return false;
  const FaceIndex faces = IndexFaces(placed, view, tests);
  int hint = -1;
  for (size_t i = 0; i < segments.size(); ++i) {
    const SharedSegment& s = segments[i];
    const std::vector<double>& at = cuts[i];
    for (size_t k = 0; k + 1 < at.size(); ++k) {
      if (!IsPiece(at, k, Length(s.b - s.a))) continue;
      const double middle = (at[k] + at[k + 1]) / 2;
      const Segment2 piece{Lerp(s.a, s.b, at[k]), Lerp(s.a, s.b, at[k + 1])};
      bool seenHere = false;
      for (size_t n = 0; n < std::min(s.edges.size(), NearestEdgesTested); ++n) {
        const auto [edge, reversed] = s.edges[n];
        const ProjectedEdge& o = edges[static_cast<size_t>(edge)];
        if (!IsHidden(placed, faces, Lerp(o.a3, o.b3, reversed ? 1 - middle : middle), hint)) {
          seenHere = true;
          break;
        }
      }
      (seenHere ? visible : hidden).push_back(piece);
    }
  }
  return true;
}

struct LineGroup {
  Vec2 direction;  // unit, pointing right (or up when vertical)
  double offset;   // signed distance of the line from the origin
  std::vector<std::pair<double, double>> visible, hidden;
};

// Gives a segment and its reverse the same direction: (5, 2)-(1, 2) yields (1, 0). The segment
// must have some length.
Vec2 CanonicalDirection(Segment2 s) {
  Vec2 d = s.b - s.a;
  d = d * (1.0 / Length(d));
  if (d.x < -1e-12 || (std::fabs(d.x) <= 1e-12 && d.y < 0)) d = d * -1.0;
  return d;
}

// The groups by direction and offset on a grid finer than the tolerances: a segment's
// line is looked for in its cell and the cells around, the first made of those that
// match taken, as a search of every group in order would take it.
struct GroupIndex {
  std::map<std::array<long long, 3>, std::vector<int>> cells;
  static std::array<long long, 3> Cell(Vec2 d, double offset) {
    return {std::llround(d.x * 1e8), std::llround(d.y * 1e8), std::llround(offset * 1e5)};
  }
};

LineGroup& GroupOf(std::vector<LineGroup>& groups, GroupIndex& index, Segment2 s) {
  const Vec2 d = CanonicalDirection(s);
  const double offset = Cross(d, s.a);
  const std::array<long long, 3> at = GroupIndex::Cell(d, offset);
  int best = -1;
  for (long long i = -1; i <= 1; ++i)
    for (long long j = -1; j <= 1; ++j)
      for (long long k = -1; k <= 1; ++k) {
        const auto found = index.cells.find({at[0] + i, at[1] + j, at[2] + k});
        if (found == index.cells.end()) continue;
        for (int g : found->second)
          if ((best < 0 || g < best) && std::fabs(Cross(groups[g].direction, d)) < 1e-9 &&
              std::fabs(groups[g].offset - offset) < 1e-6)
            best = g;
      }
  if (best >= 0) return groups[best];
  index.cells[at].push_back(static_cast<int>(groups.size()));
  groups.push_back({d, offset, {}, {}});
  return groups.back();
}

// Sorting by start lets one pass join the spans: [4, 6], [0, 4], [8, 9] become [0, 6], [8, 9]. The
// small tolerance closes gaps left by floating-point error.
std::vector<std::pair<double, double>> Union(std::vector<std::pair<double, double>> spans) {
  std::sort(spans.begin(), spans.end());
  std::vector<std::pair<double, double>> joined;
  for (const auto& span : spans) {
    if (!joined.empty() && span.first <= joined.back().second + 1e-7)
      joined.back().second = std::max(joined.back().second, span.second);
    else
      joined.push_back(span);
  }
  return joined;
}

// Needs cover sorted and disjoint, as Union returns it, because from only moves forward. Taking
// [2, 4] and [6, 7] from [0, 10] leaves [0, 2], [4, 6] and [7, 10]. Remainders of 1e-3 or less are
// dropped as noise.
std::vector<std::pair<double, double>> Subtract(const std::vector<std::pair<double, double>>& spans,
                                                const std::vector<std::pair<double, double>>& cover) {
  std::vector<std::pair<double, double>> left;
  for (auto [from, to] : spans) {
    for (const auto& c : cover) {
      if (c.second <= from || c.first >= to) continue;
      if (c.first - from > 1e-3) left.push_back({from, c.first});
      from = std::max(from, c.second);
    }
    if (to - from > 1e-3) left.push_back({from, to});
  }
  return left;
}

void AddSpan(std::vector<LineGroup>& groups, GroupIndex& index, Segment2 s, bool visible) {
  LineGroup& g = GroupOf(groups, index, s);
  double from = Dot(g.direction, s.a);
  double to = Dot(g.direction, s.b);
  if (from > to) std::swap(from, to);
  (visible ? g.visible : g.hidden).push_back({from, to});
}

// The inverse of AddSpan: the offset along the normal finds the line, and the span gives positions
// along it. For the line y = 2, direction (1, 0) and offset 2, the span (1, 5) gives (1, 2)-(5,
// 2).
Segment2 SpanSegment(const LineGroup& g, std::pair<double, double> span) {
  const Vec2 normal{-g.direction.y, g.direction.x};
  const Vec2 base = normal * g.offset;
  return {base + g.direction * span.first, base + g.direction * span.second};
}

}  // namespace

void MergeLines(const std::vector<Segment2>& visible, const std::vector<Segment2>& hidden, ViewLines& lines) {
  std::vector<LineGroup> groups;
  GroupIndex index;
  for (const Segment2& s : visible)
    if (Length(s.b - s.a) > 1e-9) AddSpan(groups, index, s, true);
  for (const Segment2& s : hidden)
    if (Length(s.b - s.a) > 1e-9) AddSpan(groups, index, s, false);
  lines = ViewLines{};
  for (LineGroup& g : groups) {
    const auto shown = Union(g.visible);
    for (const auto& span : shown) lines.visible.push_back(SpanSegment(g, span));
    for (const auto& span : Subtract(Union(g.hidden), shown)) lines.hidden.push_back(SpanSegment(g, span));
  }
}

bool ComputeViewLines(const Mesh& placed, const std::vector<Vec3>& snapped, const FeatureSet& features,
                      const ViewSpec& view, ViewLines& lines) {
  const std::vector<ProjectedEdge> edges = ProjectEdges(placed, snapped, features, view);
  std::vector<Segment2> visible, hidden;
  lines = ViewLines{};
  if (!ClassifyPieces(placed, view, edges, visible, hidden)) return false;
  MergeLines(visible, hidden, lines);
  return true;
}
