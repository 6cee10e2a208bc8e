/*
 * Turns a mesh into the stored object record in two stages: working out the drawings in floating
 * point, then rounding them into the record's integer points. The first stage scales and places
 * the mesh, computes the lines of each drawing, refuses flat views that look alike, and strings
 * the lines of each drawing into chains. It stops at the first refusal and explains it in a French
 * message. The second stage has no way to refuse, so it must be given drawings that passed the
 * first. Drawing numbers start at 1 throughout, while the working arrays start at 0, hence the
 * repeated "- 1".
 */
#include "tools/tav_levels/record_builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/tav_levels/chain_route.h"
#include "tools/tav_levels/perspective_rounding.h"
#include "tools/tav_levels/scaling.h"

namespace {

using Key = std::tuple<long, long, long, long>;

// Makes two sets of lines comparable whatever their position, order or direction: coordinates
// become hundredths of a unit from the origin, the lower end goes first, and the keys are sorted.
// With origin (2, 1), the segment (5, 1)-(2, 1) gives (0, 0, 300, 0), as does its reverse.
std::vector<Key> NormalisedSegments(const std::vector<Segment2>& segments, Vec2 origin) {
  std::vector<Key> keys;
  for (const Segment2& s : segments) {
    const auto q = [origin](Vec2 p) {
      return std::pair<long, long>{std::lround((p.x - origin.x) * 100), std::lround((p.y - origin.y) * 100)};
    };
    auto a = q(s.a), b = q(s.b);
    if (b < a) std::swap(a, b);
    keys.push_back({a.first, a.second, b.first, b.second});
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

Vec2 LowCorner(const ViewLines& lines) {
  Vec2 low{1e300, 1e300};
  for (const Segment2& s : lines.visible)
    for (Vec2 p : {s.a, s.b}) low = {std::min(low.x, p.x), std::min(low.y, p.y)};
  return low;
}

// Hidden lines are measured from the corner of the visible ones too. Two views whose hidden lines
// match in shape but sit elsewhere within the outline therefore count as different.
bool SameDrawing(const ViewLines& one, const ViewLines& other) {
  const Vec2 a = LowCorner(one), b = LowCorner(other);
  return NormalisedSegments(one.visible, a) == NormalisedSegments(other.visible, b) &&
         NormalisedSegments(one.hidden, a) == NormalisedSegments(other.hidden, b);
}

bool ChainDrawing(const ObjectDrawings& d, int drawing, std::vector<Vec2>& visible, std::vector<Vec2>& hidden,
                  std::string& problem) {
  const ViewLines& lines = d.lines[drawing - 1];
  const std::string title = DrawingTitle(drawing);
  if (lines.visible.empty()) {
    problem = title + " : aucun trait visible";
    return false;
  }
  // The visible lines get no helper lines to travel along, so they must connect by themselves. The
  // hidden lines below are given the visible ones as well.
  if (CoverWithChain(lines.visible, {}, visible) != ChainResult::Done) {
    problem = title + " : traits visibles en morceaux séparés (un trou vu de bout ?), impossibles à tracer d'un seul trait";
    return false;
  }
  // FillPath copies points without checking a bound, so a chain too long for the record has to be
  // refused at this stage.
  if (visible.size() > MaxVisiblePoints) {
    problem = title + " : " + std::to_string(visible.size()) + " points visibles, le format en permet " +
              std::to_string(MaxVisiblePoints);
    return false;
  }
  // A hidden chain left empty is a valid result: FillRecord then stores a count of zero.
  if (ViewOfDrawing(drawing).perspective || lines.hidden.empty()) return true;
  if (CoverWithChain(lines.hidden, lines.visible, hidden) != ChainResult::Done) {
    problem = title + " : traits cachés impossibles à relier aux autres traits";
    return false;
  }
  if (hidden.size() > MaxHiddenPoints) {
    problem = title + " : " + std::to_string(hidden.size()) + " points cachés, le format en permet " +
              std::to_string(MaxHiddenPoints);
    return false;
  }
  return true;
}

// Views are rounded to the nearest unit, as their sizes were snapped; a perspective keeps
// its curves on their curves.
std::vector<Vec2> RoundedChain(const ObjectDrawings& d, int drawing, const std::vector<Vec2>& chain) {
  if (ViewOfDrawing(drawing).perspective) return RoundPerspectiveChain(chain, d.lines[drawing - 1].visible);
  std::vector<Vec2> rounded;
  for (Vec2 p : chain) rounded.push_back({std::round(p.x), std::round(p.y)});
  return rounded;
}

// The frames clip a view at the left of its bounding box's origin and above the frame's
// height, so every drawing is stored from (0, 0) upwards and to the right.
Vec2 DrawingOrigin(const std::vector<Vec2>& visible) {
  Vec2 low{1e300, 1e300};
  for (Vec2 p : visible) low = {std::min(low.x, p.x), std::min(low.y, p.y)};
  return low;
}

// Points are stored from index 1, and index 0 is left as it was. With origin (3, 2), a first chain
// point (10, 7) goes to points[1] as (7, 5).
void FillPath(const std::vector<Vec2>& chain, Vec2 origin, DrawPoint* points, int16_t& count) {
  count = static_cast<int16_t>(chain.size());
  for (size_t j = 0; j < chain.size(); ++j)
    points[j + 1] = {static_cast<int16_t>(std::lround(chain[j].x - origin.x)),
                     static_cast<int16_t>(std::lround(chain[j].y - origin.y))};
}

}  // namespace

std::string DrawingTitle(int drawing) {
  static const char* const Titles[8] = {"perspective", "vue de Face", "vue de Droite", "vue de Gauche",
                                        "vue de Dessus", "vue de Dessous", "vue d'Arrière", "perspective tournée"};
  return drawing >= 1 && drawing <= 8 ? Titles[drawing - 1] : "dessin " + std::to_string(drawing);
}

// Compares each pair among drawings 2 to 7 and stops at the first match, with first below second.
// The array must hold at least seven entries. A match between views[1] and views[4] gives 2 and 5;
// without a match both outputs keep their values.
bool FindTwinViews(const ViewLines* views, int& first, int& second) {
  for (int i = 2; i <= 7; ++i)
    for (int j = i + 1; j <= 7; ++j)
      if (SameDrawing(views[i - 1], views[j - 1])) {
        first = i;
        second = j;
        return true;
      }
  return false;
}

bool BuildDrawings(const Mesh& mesh, ObjectDrawings& drawings, std::string& problem) {
  drawings = ObjectDrawings{};
  drawings.scale = ChooseScale(mesh);
  // This must precede PlaceMesh: once the coordinates are rounded, a thin side has collapsed and
  // its views are already flat.
  if (!ThickEnough(mesh, drawings.scale, problem)) return false;
  Mesh placed;
  std::vector<Vec3> snapped;
  // Both results are needed below: the unrounded mesh decides what hides what, and the rounded
  // vertices give the flat views their coordinates.
  PlaceMesh(mesh, drawings.scale, placed, snapped);
  const FeatureSet features = FindCreases(placed);
  for (int d = 1; d <= DrawingsPerObject; ++d) {
    ComputeViewLines(placed, snapped, features, ViewOfDrawing(d), drawings.lines[d - 1]);
    // Perspectives show visible lines only. Clearing the others here also keeps ChainDrawing from
    // looking for a hidden chain.
    if (ViewOfDrawing(d).perspective) drawings.lines[d - 1].hidden.clear();
  }
  int first = 0, second = 0;
  if (FindTwinViews(drawings.lines, first, second)) {
    problem = DrawingTitle(first) + " et " + DrawingTitle(second) +
              " identiques : l'élève ne pourrait pas les distinguer";
    return false;
  }
  // On a refusal the chains already found stay in drawings, so its contents are usable only when
  // the function returns true.
  for (int d = 1; d <= DrawingsPerObject; ++d)
    if (!ChainDrawing(drawings, d, drawings.visibleChain[d - 1], drawings.hiddenChain[d - 1], problem)) return false;
  return true;
}

void FillRecord(const ObjectDrawings& drawings, ObjectRecordType& record) {
  record = ObjectRecordType{};
  for (int d = 1; d <= DrawingsPerObject; ++d) {
    Drawing& out = record.drawing[d];
    out.viewCode = ViewOfDrawing(d).viewCode;
    // Rounding comes before the origin is taken. In a flat view, abscissas 2.6 and 5.4 round to 3
    // and 5 and are stored as 0 and 2; subtracting 2.6 first would have stored 0 and 3, a width
    // that no longer matches the rounded points.
    const std::vector<Vec2> visible = RoundedChain(drawings, d, drawings.visibleChain[d - 1]);
    const std::vector<Vec2> hidden = RoundedChain(drawings, d, drawings.hiddenChain[d - 1]);
    // One origin, taken from the visible chain, serves both paths. Giving the hidden path its own
    // would shift it against the outline.
    const Vec2 origin = DrawingOrigin(visible);
    FillPath(visible, origin, out.visible, out.visibleCount);
    FillPath(hidden, origin, out.hidden, out.hiddenCount);
  }
}

// The record is written only on success; after a refusal it still holds what the caller put there.
bool BuildObjectRecord(const Mesh& mesh, ObjectRecordType& record, std::string& problem) {
  ObjectDrawings drawings;
  if (!BuildDrawings(mesh, drawings, problem)) return false;
  FillRecord(drawings, record);
  return true;
}
