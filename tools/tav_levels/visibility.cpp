/*
 * Computes the visible and hidden lines of one view. Edges are projected, cut where they meet
 * other edges, and each piece is classed by casting a ray from its middle towards the observer.
 * The pieces are then grouped by the infinite line they lie on, where joining and subtracting
 * become operations on number intervals. Flat views take their drawn positions from the snapped
 * vertices, but the ray tests use the unsnapped mesh, so both vertex lists must share the same
 * indices.
 */
#include "tools/tav_levels/visibility.h"

#include <algorithm>
#include <cmath>

namespace {

// The two pairs of ends correspond, so a fraction along a-b can be used as the same fraction along
// a3-b3.
struct ProjectedEdge {
  Vec2 a, b;  // from the snapped vertices
  Vec3 a3, b3;  // in the placed mesh
};

struct FaceBox {
  Vec2 low, high;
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

// Boxes follow the order of placed.faces, and IsHidden pairs them by index.
std::vector<FaceBox> FaceBoxes(const Mesh& placed, const ViewSpec& view) {
  std::vector<FaceBox> boxes;
  for (const auto& f : placed.faces) {
    FaceBox box{Project(view, placed.vertices[f[0]]), Project(view, placed.vertices[f[0]])};
    for (int k = 1; k < 3; ++k) {
      const Vec2 p = Project(view, placed.vertices[f[k]]);
      box.low = {std::min(box.low.x, p.x), std::min(box.low.y, p.y)};
      box.high = {std::max(box.high.x, p.x), std::max(box.high.y, p.y)};
    }
    boxes.push_back(box);
  }
  return boxes;
}

// Touching a face's border counts as a hit: a ray that grazes the border between two
// facets of one face is behind that face all the same.
bool RayHitsFace(const Mesh& placed, size_t f, Vec3 origin, Vec3 direction) {
  // The Möller-Trumbore test: u and v are the hit's barycentric coordinates in the triangle, and
  // the last line gives its position along the ray.
  const Vec3 p0 = placed.vertices[placed.faces[f][0]];
  const Vec3 e1 = placed.vertices[placed.faces[f][1]] - p0;
  const Vec3 e2 = placed.vertices[placed.faces[f][2]] - p0;
  const Vec3 h = Cross(direction, e2);
  const double det = Dot(e1, h);
  if (std::fabs(det) <= 1e-9 * Length(e1) * Length(e2)) return false;  // the ray runs along the face
  const Vec3 s = origin - p0;
  const double u = Dot(s, h) / det;
  if (u < -1e-9 || u > 1 + 1e-9) return false;
  const Vec3 q = Cross(s, e1);
  const double v = Dot(direction, q) / det;
  if (v < -1e-9 || u + v > 1 + 1e-9) return false;
  // The threshold leaves out faces that contain the starting point. Without it, an edge could be
  // hidden by the very faces it borders.
  return Dot(e2, q) / det > 1e-4;
}

bool IsHidden(const Mesh& placed, const std::vector<FaceBox>& boxes, const ViewSpec& view, Vec3 point) {
  const Vec3 towards = TowardsObserver(view);
  const Vec2 at = Project(view, point);
  constexpr double Slack = 1e-6;
  for (size_t f = 0; f < placed.faces.size(); ++f) {
    const FaceBox& box = boxes[f];
    // The ray projects to a single point in this view, so a face whose box misses that point
    // cannot be hit. The slack keeps borderline faces for the exact test.
    if (at.x < box.low.x - Slack || at.x > box.high.x + Slack || at.y < box.low.y - Slack ||
        at.y > box.high.y + Slack)
      continue;
    if (RayHitsFace(placed, f, point, towards)) return true;
  }
  return false;
}

std::vector<ProjectedEdge> ProjectEdges(const Mesh& placed, const std::vector<Vec3>& snapped,
                                        const FeatureSet& features, const ViewSpec& view) {
  std::vector<ProjectedEdge> edges;
  // The views share their sizes through the snapped corners; a perspective is rounded
  // once, when it is stored, and keeps its curves smoother for it.
  const std::vector<Vec3>& corners = view.perspective ? placed.vertices : snapped;
  for (int i : EdgesSeenFrom(placed, features, TowardsObserver(view))) {
    const MeshEdge& e = placed.edges[i];
    ProjectedEdge p{Project(view, corners[e.a]), Project(view, corners[e.b]), placed.vertices[e.a],
                    placed.vertices[e.b]};
    // An edge seen end-on projects to a point. Dropping it also avoids a division by zero in
    // AddCrossing.
    if (Length(p.b - p.a) > 1e-9) edges.push_back(p);
  }
  return edges;
}

void ClassifyPieces(const Mesh& placed, const ViewSpec& view, const std::vector<ProjectedEdge>& edges,
                    std::vector<Segment2>& visible, std::vector<Segment2>& hidden) {
  const std::vector<FaceBox> boxes = FaceBoxes(placed, view);
  for (size_t i = 0; i < edges.size(); ++i) {
    std::vector<double> cuts{0.0, 1.0};
    for (size_t j = 0; j < edges.size(); ++j)
      if (j != i) AddCrossing(edges[i], edges[j], cuts);
    std::sort(cuts.begin(), cuts.end());
    const ProjectedEdge& e = edges[i];
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
      // Several edges meeting at one point give repeated cuts: 0, 0.4, 0.4, 1 contains an empty
      // piece that must not be classed.
      if ((cuts[k + 1] - cuts[k]) * Length(e.b - e.a) < 1e-6) continue;
      // What hides an edge changes where its projection crosses another line, so one sample inside
      // a piece stands for all of it. The middle is the point farthest from both cuts.
      const double middle = (cuts[k] + cuts[k + 1]) / 2;
      const Segment2 piece{Lerp(e.a, e.b, cuts[k]), Lerp(e.a, e.b, cuts[k + 1])};
      (IsHidden(placed, boxes, view, Lerp(e.a3, e.b3, middle)) ? hidden : visible).push_back(piece);
    }
  }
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

// Finds the line by direction and offset, within small tolerances, or adds it. The returned
// reference holds only until another group is added, since the vector may then move.
LineGroup& GroupOf(std::vector<LineGroup>& groups, Segment2 s) {
  const Vec2 d = CanonicalDirection(s);
  const double offset = Cross(d, s.a);
  for (LineGroup& g : groups)
    if (std::fabs(Cross(g.direction, d)) < 1e-9 && std::fabs(g.offset - offset) < 1e-6) return g;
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

void AddSpan(std::vector<LineGroup>& groups, Segment2 s, bool visible) {
  LineGroup& g = GroupOf(groups, s);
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
  for (const Segment2& s : visible)
    if (Length(s.b - s.a) > 1e-9) AddSpan(groups, s, true);
  // Near-zero segments are skipped in both lists because CanonicalDirection divides by the length.
  for (const Segment2& s : hidden)
    if (Length(s.b - s.a) > 1e-9) AddSpan(groups, s, false);
  lines = ViewLines{};
  for (LineGroup& g : groups) {
    // The visible spans are joined first, since the result is both drawn and used as the cover
    // that Subtract needs.
    const auto shown = Union(g.visible);
    for (const auto& span : shown) lines.visible.push_back(SpanSegment(g, span));
    for (const auto& span : Subtract(Union(g.hidden), shown)) lines.hidden.push_back(SpanSegment(g, span));
  }
}

void ComputeViewLines(const Mesh& placed, const std::vector<Vec3>& snapped, const FeatureSet& features,
                      const ViewSpec& view, ViewLines& lines) {
  const std::vector<ProjectedEdge> edges = ProjectEdges(placed, snapped, features, view);
  std::vector<Segment2> visible, hidden;
  ClassifyPieces(placed, view, edges, visible, hidden);
  MergeLines(visible, hidden, lines);
}
