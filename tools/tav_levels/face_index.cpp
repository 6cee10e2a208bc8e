#include "tools/tav_levels/face_index.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Triangle2 = std::array<Vec2, 3>;

// A point within this of a face's projection finds the face in its cell; the test
// proper accepts a point at most some 1e-6 outside, in a drawing of a few hundred units.
constexpr double FilingSlack = 1e-5;
// The sides' test sets aside a point farther out than this, well beyond that.
constexpr double SideSlack = 1e-5;
// Boxes a little widened, so that a point on a border finds both faces.
constexpr double BoxSlack = 1e-6;

// The faces that can hide a point: those turned towards the observer. A ray from a point
// of a closed solid that runs into it leaves it again, nearer the observer, through such
// a face; a face seen edge-on never stops a ray. Half the faces or fewer drop out, and
// with them the caps of a disc seen from its side, fans of long facets across the whole
// drawing.
std::vector<int> FacesTowards(const Mesh& placed, Vec3 towards) {
  std::vector<int> facing;
  for (size_t f = 0; f < placed.faces.size(); ++f)
    if (Dot(placed.normals[f], towards) > 1e-12) facing.push_back(static_cast<int>(f));
  return facing;
}

// The side from p to q, clipped to the band of heights [from, to]: its reach across.
void ClipSide(Vec2 p, Vec2 q, double from, double to, double& left, double& right) {
  double enter = 0, leave = 1;
  if (p.y == q.y) {
    if (p.y < from || p.y > to) return;
  } else {
    enter = std::clamp((from - p.y) / (q.y - p.y), 0.0, 1.0);
    leave = std::clamp((to - p.y) / (q.y - p.y), 0.0, 1.0);
    const double y = Lerp(p, q, (enter + leave) / 2).y;
    if (y < from || y > to) return;
  }
  left = std::min({left, Lerp(p, q, enter).x, Lerp(p, q, leave).x});
  right = std::max({right, Lerp(p, q, enter).x, Lerp(p, q, leave).x});
}

// The cells of one row a triangle comes within slack of.
struct RowSpan {
  int row, first, last;
};

// Row by row, the triangle's reach across the row's band, found from its sides clipped
// to the band. A long thin facet is filed in the few cells along it, not in all the
// cells of its box.
void TriangleSpans(const CellGrid& grid, const Triangle2& t, double slack, std::vector<RowSpan>& spans) {
  const double low = std::min({t[0].y, t[1].y, t[2].y}) - slack;
  const double high = std::max({t[0].y, t[1].y, t[2].y}) + slack;
  for (int r = grid.Row(low); r <= grid.Row(high); ++r) {
    const double from = std::max(low, grid.low.y + r * grid.cell) - slack;
    const double to = std::min(high, grid.low.y + (r + 1) * grid.cell) + slack;
    double left = HUGE_VAL, right = -HUGE_VAL;
    for (int k = 0; k < 3; ++k) ClipSide(t[k], t[(k + 1) % 3], from, to, left, right);
    if (left <= right) spans.push_back({r, grid.Column(left - slack), grid.Column(right + slack)});
  }
}

// The cell that makes filing the faces and testing the points cheapest together. A cell
// of side c files about area / c² + perimeter / c + 1 entries a face; a test reads a share
// of the entries of its cell, their number times c² over the drawing's area, the share
// being small as the test ends at the first face behind the point (1/32, measured on
// knurled discs and bushes). Fine cells for a fan of long facets tested along its rim,
// coarse ones for few tests.
double FaceCell(const std::vector<Triangle2>& triangles, Vec2 low, Vec2 high, size_t tests) {
  double area = 0, perimeter = 0;
  for (const Triangle2& t : triangles) {
    area += std::fabs(Cross(t[1] - t[0], t[2] - t[0])) / 2;
    perimeter += Length(t[1] - t[0]) + Length(t[2] - t[1]) + Length(t[0] - t[2]);
  }
  const double side = std::max({high.x - low.x, high.y - low.y, 1e-9});
  const double room = std::max((high.x - low.x) * (high.y - low.y), side * side * 1e-6);
  const double reads = static_cast<double>(tests) / 32;
  double best = side, bestCost = HUGE_VAL;
  for (int across = 1; across <= 2048; across *= 2) {
    const double c = side / across;
    const double entries = area / (c * c) + perimeter / c + static_cast<double>(triangles.size());
    const double cost = entries * (1 + reads * c * c / room);
    if (entries <= 64e6 && cost < bestCost) best = c, bestCost = cost;
  }
  return best * (1 + 1e-9);
}

FaceCard MakeCard(const Triangle2& t, double nearest, int face) {
  FaceCard card;
  card.nearest = nearest;
  card.face = face;
  card.low = {std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].y, t[1].y, t[2].y})};
  card.high = {std::max({t[0].x, t[1].x, t[2].x}), std::max({t[0].y, t[1].y, t[2].y})};
  // Turning either way; a projection of no area is left to the test proper.
  const double turn = Cross(t[1] - t[0], t[2] - t[0]) > 0 ? 1 : -1;
  for (int k = 0; k < 3; ++k) {
    const Vec2 side = t[(k + 1) % 3] - t[k];
    const double length = Length(side);
    card.inward[k] = length > 1e-9 ? Vec2{-side.y, side.x} * (turn / length) : Vec2{};
    card.offset[k] = length > 1e-9 ? Dot(card.inward[k], t[k]) : -1;
  }
  return card;
}

double NearestCorner(const Mesh& placed, int f, Vec3 towards) {
  const auto& c = placed.faces[f];
  return std::max({Dot(placed.vertices[c[0]], towards), Dot(placed.vertices[c[1]], towards),
                   Dot(placed.vertices[c[2]], towards)});
}

// The point's projection outside the card's box or clearly beyond one of its sides.
bool Misses(const FaceCard& card, Vec2 at) {
  if (at.x < card.low.x - BoxSlack || at.x > card.high.x + BoxSlack || at.y < card.low.y - BoxSlack ||
      at.y > card.high.y + BoxSlack)
    return true;
  for (int k = 0; k < 3; ++k)
    if (Dot(card.inward[k], at) - card.offset[k] < -SideSlack) return true;
  return false;
}

// The facing faces' projections, nearest corner first, with their cards.
std::vector<Triangle2> SortedFaces(const Mesh& placed, FaceIndex& index) {
  std::vector<std::pair<double, int>> order;
  for (int f : FacesTowards(placed, index.towards)) order.push_back({-NearestCorner(placed, f, index.towards), f});
  std::sort(order.begin(), order.end());
  std::vector<Triangle2> triangles;
  triangles.reserve(order.size());
  index.cards.reserve(order.size());
  for (const auto& [depth, f] : order) {
    const auto& c = placed.faces[static_cast<size_t>(f)];
    triangles.push_back({Project(index.view, placed.vertices[c[0]]), Project(index.view, placed.vertices[c[1]]),
                         Project(index.view, placed.vertices[c[2]])});
    index.cards.push_back(MakeCard(triangles.back(), -depth, f));
  }
  return triangles;
}

// The grid over the cards' boxes, cells as FaceCell finds best, empty.
void PlanGrid(FaceIndex& index, const std::vector<Triangle2>& triangles, size_t tests) {
  Vec2 low{HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL};
  for (const FaceCard& card : index.cards) {
    low = {std::min(low.x, card.low.x), std::min(low.y, card.low.y)};
    high = {std::max(high.x, card.high.x), std::max(high.y, card.high.y)};
  }
  if (index.cards.empty()) low = high = Vec2{};
  CellGrid& grid = index.grid;
  grid.low = low - Vec2{FilingSlack, FilingSlack};
  grid.cell = FaceCell(triangles, low, high, tests);
  grid.columns = std::max(1, static_cast<int>((high.x - low.x + 2 * FilingSlack) / grid.cell) + 1);
  grid.rows = std::max(1, static_cast<int>((high.y - low.y + 2 * FilingSlack) / grid.cell) + 1);
}

}  // namespace

// Touching a face's border counts as a hit: a ray that grazes the border between two
// facets of one face is behind that face all the same.
bool RayHitsFace(const Mesh& placed, size_t f, Vec3 origin, Vec3 direction) {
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
  return Dot(e2, q) / det > 1e-4;
}

FaceIndex IndexFaces(const Mesh& placed, const ViewSpec& view, size_t tests) {
  FaceIndex index;
  index.view = view;
  index.towards = TowardsObserver(view);
  const std::vector<Triangle2> triangles = SortedFaces(placed, index);
  PlanGrid(index, triangles, tests);
  // Found again for each pass of the filing: kept, they would take three times the room
  // of the grid.
  std::vector<RowSpan> spans;
  FileItems(index.grid, triangles.size(), [&](size_t i, auto visit) {
    spans.clear();
    TriangleSpans(index.grid, triangles[i], FilingSlack, spans);
    for (const RowSpan& span : spans)
      for (int c = span.first; c <= span.last; ++c) visit(index.grid.Cell(span.row, c));
  });
  return index;
}

bool IsHidden(const Mesh& placed, const FaceIndex& faces, Vec3 point, int& hint) {
  const Vec2 at = Project(faces.view, point);
  const auto hits = [&](int card) {
    const FaceCard& c = faces.cards[static_cast<size_t>(card)];
    return !Misses(c, at) && RayHitsFace(placed, static_cast<size_t>(c.face), point, faces.towards);
  };
  if (hint >= 0 && hits(hint)) return true;
  // A hit counts beyond 1e-4 towards the observer, and lies at most some 1e-6 nearer
  // than the face's nearest corner.
  const double reach = Dot(point, faces.towards) + 1e-4 - 1e-5;
  const CellGrid& grid = faces.grid;
  const size_t cell = grid.CellAt(at);
  for (int k = grid.start[cell]; k < grid.start[cell + 1]; ++k) {
    const int card = grid.items[static_cast<size_t>(k)];
    if (faces.cards[static_cast<size_t>(card)].nearest < reach) return false;
    if (hits(card)) return hint = card, true;
  }
  return false;
}
