#include "tools/tav_levels/record_builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/tav_levels/chain_route.h"
#include "tools/tav_levels/curve_simplify.h"
#include "tools/tav_levels/perspective_rounding.h"
#include "tools/tav_levels/scaling.h"

namespace {

using Key = std::tuple<long, long, long, long>;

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

}  // namespace

bool SameDrawing(const ViewLines& one, const ViewLines& other) {
  const Vec2 a = LowCorner(one), b = LowCorner(other);
  return NormalisedSegments(one.visible, a) == NormalisedSegments(other.visible, b) &&
         NormalisedSegments(one.hidden, a) == NormalisedSegments(other.hidden, b);
}

namespace {

// The chain's points, a pen-up counted as one, against the format's room; the message
// names the view and says what to do.
void CheckCount(const std::string& title, size_t points, size_t room, const char* kind,
                std::vector<std::string>& problems) {
  if (points <= room) return;
  problems.push_back(title + " : " + std::to_string(points) + " points " + kind + ", le format en permet " +
                     std::to_string(room) + " (un détail trop fin pour la vue ?)");
}

// Views are rounded to the nearest unit, as their sizes were snapped; a perspective keeps
// its curves on their curves.
std::vector<Vec2> RoundedChain(const ObjectDrawings& d, int drawing, const std::vector<Vec2>& chain) {
  std::vector<Vec2> rounded;
  if (ViewOfDrawing(drawing).perspective) {
    // A pen-up has no line to keep to; the runs either side of it are rounded alone.
    for (Vec2 p : chain) {
      const Vec2 q = IsPenUpMark(p) ? p : RoundPerspectiveChain({p}, d.lines[drawing - 1].visible)[0];
      if (rounded.empty() || IsPenUpMark(q) || Length(q - rounded.back()) > 0 || IsPenUpMark(rounded.back()))
        rounded.push_back(q);
    }
    return rounded;
  }
  for (Vec2 p : chain) rounded.push_back(IsPenUpMark(p) ? p : Vec2{std::round(p.x), std::round(p.y)});
  return rounded;
}

// Rounded where they are made, so that the counts checked are those stored: a
// perspective's fine curve rounds several points onto one unit, kept once.
void Chain(ObjectDrawings& d, int drawing) {
  const ViewLines& lines = d.lines[drawing - 1];
  std::vector<Vec2> visible, hidden;
  CoverWithChain(lines.visible, {}, visible);
  if (!ViewOfDrawing(drawing).perspective) CoverWithChain(lines.hidden, lines.visible, hidden);
  d.visibleChain[drawing - 1] = RoundedChain(d, drawing, visible);
  d.hiddenChain[drawing - 1] = RoundedChain(d, drawing, hidden);
}

bool Fits(const ObjectDrawings& d, int drawing) {
  return d.visibleChain[drawing - 1].size() <= MaxVisiblePoints && d.hiddenChain[drawing - 1].size() <= MaxHiddenPoints;
}

// A drawing whose chains fit is kept as built; one that cannot fit has its fine curves
// simplified first, and one that does not fit once chained, after. A chain covering n
// lines of one piece needs n + 1 points at least, so the count of lines tells early.
void ChainDrawing(ObjectDrawings& d, int drawing, std::vector<std::string>& problems) {
  ViewLines& lines = d.lines[drawing - 1];
  const std::string title = DrawingTitle(drawing);
  if (lines.visible.empty()) {
    problems.push_back(title + " : aucun trait visible");
    return;
  }
  const double tolerance = ViewOfDrawing(drawing).perspective ? CurveTolerance : SnappedCurveTolerance;
  const auto simplify = [&lines, tolerance] {
    MergeLines(SimplifyCurves(lines.visible, tolerance), SimplifyCurves(lines.hidden, tolerance), lines);
  };
  const bool crowded = lines.visible.size() >= MaxVisiblePoints || lines.hidden.size() >= MaxHiddenPoints;
  if (crowded) simplify();
  Chain(d, drawing);
  if (!crowded && !Fits(d, drawing)) {
    simplify();
    Chain(d, drawing);
  }
  CheckCount(title, d.visibleChain[drawing - 1].size(), MaxVisiblePoints, "visibles", problems);
  CheckCount(title, d.hiddenChain[drawing - 1].size(), MaxHiddenPoints, "cachés", problems);
}

// The frames clip a view at the left of its bounding box's origin and above the frame's
// height, so every drawing is stored from (0, 0) upwards and to the right.
Vec2 DrawingOrigin(const std::vector<Vec2>& visible) {
  Vec2 low{1e300, 1e300};
  for (Vec2 p : visible)
    if (!IsPenUpMark(p)) low = {std::min(low.x, p.x), std::min(low.y, p.y)};
  return low;
}

// A chain longer than its room (a refused model, drawn all the same on the sheet) is cut
// there.
void FillPath(const std::vector<Vec2>& chain, Vec2 origin, size_t room, DrawPoint* points, int16_t& count) {
  count = static_cast<int16_t>(std::min(chain.size(), room));
  for (int j = 0; j < count; ++j)
    points[j + 1] = IsPenUpMark(chain[j]) ? DrawPoint{PenUp, PenUp}
                                          : DrawPoint{static_cast<int16_t>(std::lround(chain[j].x - origin.x)),
                                                      static_cast<int16_t>(std::lround(chain[j].y - origin.y))};
}

}  // namespace

std::string DrawingTitle(int drawing) {
  static const char* const Titles[8] = {"perspective", "vue de Face", "vue de Droite", "vue de Gauche",
                                        "vue de Dessus", "vue de Dessous", "vue d'Arrière", "perspective tournée"};
  return drawing >= 1 && drawing <= 8 ? Titles[drawing - 1] : "dessin " + std::to_string(drawing);
}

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

bool AllViewsAlike(const ViewLines* views) {
  for (int i = 3; i <= 7; ++i)
    if (!SameDrawing(views[1], views[i - 1])) return false;
  return true;
}

bool BuildDrawings(const Mesh& mesh, ObjectDrawings& drawings, std::vector<std::string>& problems,
                   std::vector<std::string>& warnings) {
  drawings = ObjectDrawings{};
  drawings.scale = ChooseScale(mesh);
  std::string problem;
  if (!ThickEnough(mesh, drawings.scale, problem)) {
    problems.push_back(problem);
    return false;
  }
  Mesh placed;
  std::vector<Vec3> snapped;
  PlaceMesh(mesh, drawings.scale, placed, snapped);
  const FeatureSet features = FindCreases(placed);
  for (int d = 1; d <= DrawingsPerObject; ++d) {
    ViewLines& lines = drawings.lines[d - 1];
    ComputeViewLines(placed, snapped, features, ViewOfDrawing(d), lines);
    if (ViewOfDrawing(d).perspective) lines.hidden.clear();
  }
  // Equal views are a symmetric piece: either is right in either place.
  if (AllViewsAlike(drawings.lines)) warnings.push_back(AllAlikeWarning);
  for (int d = 1; d <= DrawingsPerObject; ++d) ChainDrawing(drawings, d, problems);
  drawings.drawn = true;
  return problems.empty();
}

void FillRecord(const ObjectDrawings& drawings, ObjectRecordType& record) {
  record = ObjectRecordType{};
  for (int d = 1; d <= DrawingsPerObject; ++d) {
    Drawing& out = record.drawing[d];
    out.viewCode = ViewOfDrawing(d).viewCode;
    const std::vector<Vec2>& visible = drawings.visibleChain[d - 1];
    const std::vector<Vec2>& hidden = drawings.hiddenChain[d - 1];
    const Vec2 origin = DrawingOrigin(visible);
    FillPath(visible, origin, MaxVisiblePoints, out.visible, out.visibleCount);
    FillPath(hidden, origin, MaxHiddenPoints, out.hidden, out.hiddenCount);
  }
}

bool BuildObjectRecord(const Mesh& mesh, ObjectRecordType& record, std::vector<std::string>& problems,
                       std::vector<std::string>& warnings, bool& drawn) {
  ObjectDrawings drawings;
  const bool built = BuildDrawings(mesh, drawings, problems, warnings);
  drawn = drawings.drawn;
  if (drawn) FillRecord(drawings, record);
  return built;
}
