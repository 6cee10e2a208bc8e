#include "tools/tav_levels/record_builder.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/tav_levels/chain_route.h"
#include "tools/tav_levels/curve_simplify.h"
#include "tools/tav_levels/model_build.h"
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

// The low and high corners of the visible lines' box.
std::pair<Vec2, Vec2> VisibleBox(const ViewLines& lines) {
  Vec2 low{1e300, 1e300}, high{-1e300, -1e300};
  for (const Segment2& s : lines.visible)
    for (Vec2 p : {s.a, s.b}) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  return {low, high};
}

Vec2 LowCorner(const ViewLines& lines) { return VisibleBox(lines).first; }
Vec2 HighCorner(const ViewLines& lines) { return VisibleBox(lines).second; }

}  // namespace

// Hidden lines are measured from the corner of the visible ones too. Two views whose hidden lines
// match in shape but sit elsewhere within the outline therefore count as different.
bool SameDrawing(const ViewLines& one, const ViewLines& other) {
  const Vec2 a = LowCorner(one), b = LowCorner(other);
  return NormalisedSegments(one.visible, a) == NormalisedSegments(other.visible, b) &&
         NormalisedSegments(one.hidden, a) == NormalisedSegments(other.hidden, b);
}

namespace {

// Each line of from, its ends and a point every unit, within the tolerance of a line of
// to, both moved by their own origin.
bool Covered(const std::vector<Segment2>& from, Vec2 fromOrigin, const std::vector<Segment2>& to, Vec2 toOrigin) {
  for (const Segment2& s : from) {
    const int steps = std::max(1, static_cast<int>(std::ceil(Length(s.b - s.a))));
    for (int k = 0; k <= steps; ++k) {
      const Vec2 p = Lerp(s.a, s.b, static_cast<double>(k) / steps) - fromOrigin + toOrigin;
      bool near = false;
      for (const Segment2& t : to) near = near || DistanceToSegment(p, t) <= AlikeTolerance;
      if (!near) return false;
    }
  }
  return true;
}

}  // namespace

bool NearlySameDrawing(const ViewLines& one, const ViewLines& other) {
  const Vec2 a = LowCorner(one), b = LowCorner(other);
  const Vec2 sizeA = HighCorner(one) - a, sizeB = HighCorner(other) - b;
  if (std::fabs(sizeA.x - sizeB.x) > 2 * AlikeTolerance || std::fabs(sizeA.y - sizeB.y) > 2 * AlikeTolerance)
    return false;
  return Covered(one.visible, a, other.visible, b) && Covered(other.visible, b, one.visible, a) &&
         Covered(one.hidden, a, other.hidden, b) && Covered(other.hidden, b, one.hidden, a);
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
  // Each step of a chain draws at most one line: lines far beyond the room are told at
  // once, without the work of a chain that could not be stored.
  if (lines.visible.size() > 4 * MaxVisiblePoints || lines.hidden.size() > 4 * MaxHiddenPoints) {
    const bool visible = lines.visible.size() > 4 * MaxVisiblePoints;
    problems.push_back(title + " : " + std::to_string(visible ? lines.visible.size() : lines.hidden.size()) +
                       (visible ? " traits visibles" : " traits cachés") + ", bien plus que les " +
                       std::to_string(visible ? MaxVisiblePoints : MaxHiddenPoints) +
                       " points du format (un détail trop fin pour la vue ?)");
    return;
  }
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

bool AllViewsAlike(const ViewLines* views) {
  for (int i = 3; i <= 7; ++i)
    if (!SameDrawing(views[1], views[i - 1]) && !NearlySameDrawing(views[1], views[i - 1])) return false;
  return true;
}

std::string NearlyAlikeWarning(const ViewLines* views) {
  if (AllViewsAlike(views)) return "";
  for (int i = 2; i <= 7; ++i)
    for (int j = i + 1; j <= 7; ++j)
      if (!SameDrawing(views[i - 1], views[j - 1]) && NearlySameDrawing(views[i - 1], views[j - 1]))
        return DrawingTitle(i) + " et " + DrawingTitle(j) +
               " presque pareilles, à un point près : l'élève ne les distingue pas, mais à chaque place une seule "
               "est juste";
  return "";
}

namespace {

bool SameSize(const ViewLines& one, const ViewLines& other) {
  const Vec2 a = HighCorner(one) - LowCorner(one), b = HighCorner(other) - LowCorner(other);
  return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

ViewLines Moved(const ViewLines& lines, Vec2 by) {
  ViewLines moved = lines;
  for (auto* kind : {&moved.visible, &moved.hidden})
    for (Segment2& s : *kind) s = {s.a + by, s.b + by};
  return moved;
}

// Views of one size that look the same are stored as one drawing, the first one's, so
// that the pupil may place either in either place, as for a symmetric piece: a model
// from CAD draws its symmetric views from facets that differ by a hair. twin[j] is the
// view drawing j was made the same as, 0 for none.
void UniteLookAlikes(ObjectDrawings& d, int* twin) {
  for (int j = 2; j <= 7; ++j) {
    twin[j] = 0;
    for (int i = 2; i < j && twin[j] == 0; ++i) {
      const ViewLines &first = d.lines[i - 1], &other = d.lines[j - 1];
      if (SameSize(first, other) && !SameDrawing(first, other) && NearlySameDrawing(first, other)) {
        twin[j] = i;
        d.lines[j - 1] = Moved(first, LowCorner(other) - LowCorner(first));
      }
    }
  }
}

// The twin's chains, moved as its lines were: the same points once each is stored from
// its own corner.
void CopyTwinChains(ObjectDrawings& d, const int* twin) {
  for (int j = 2; j <= 7; ++j) {
    if (twin[j] == 0) continue;
    const Vec2 by = LowCorner(d.lines[j - 1]) - LowCorner(d.lines[twin[j] - 1]);
    const auto moved = [by](std::vector<Vec2> chain) {
      for (Vec2& p : chain)
        if (!IsPenUpMark(p)) p = p + by;
      return chain;
    };
    d.visibleChain[j - 1] = moved(d.visibleChain[twin[j] - 1]);
    d.hiddenChain[j - 1] = moved(d.hiddenChain[twin[j] - 1]);
  }
}

}  // namespace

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
  bool complete = true;
  for (int d = 1; d <= DrawingsPerObject; ++d) {
    ViewLines& lines = drawings.lines[d - 1];
    if (!ComputeViewLines(placed, snapped, features, ViewOfDrawing(d), lines)) {
      problems.push_back(DrawingTitle(d) + " : plus de " + std::to_string(PieceBudget) +
                         " morceaux de traits, bien trop pour une vue de 100 points (nervures, moletage ?)");
      complete = false;
    }
    if (ViewOfDrawing(d).perspective) lines.hidden.clear();
    ReportBuildProgress(0.25 + 0.6 * d / DrawingsPerObject);
  }
  if (!complete) return false;
  // Equal views are a symmetric piece: either is right in either place.
  int twin[8];
  UniteLookAlikes(drawings, twin);
  if (AllViewsAlike(drawings.lines)) warnings.push_back(AllAlikeWarning);
  if (const std::string nearly = NearlyAlikeWarning(drawings.lines); !nearly.empty()) warnings.push_back(nearly);
  for (int d = 1; d <= DrawingsPerObject; ++d) ChainDrawing(drawings, d, problems);
  CopyTwinChains(drawings, twin);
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
