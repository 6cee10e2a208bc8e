// From a solid to its eight drawings: which lines each view shows, which are hidden,
// the exact sharing of sizes between views, the chains that draw them, and the models
// that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/tools_tav_levels_models.h"
#include "tools/tav_levels/chain_route.h"
#include "tools/tav_levels/level_checks.h"
#include "tools/tav_levels/perspective_rounding.h"
#include "tools/tav_levels/record_builder.h"
#include "tools/tav_levels/scaling.h"
#include "tools/tav_levels/stl_reader.h"

namespace {

Mesh MeshOf(const std::vector<StlTriangle>& facets) {
  Mesh mesh;
  std::string problem;
  EXPECT_TRUE(BuildMesh(facets, mesh, problem)) << problem;
  return mesh;
}

// Lines of every drawing without the refusals, for solids that are not fit for a level.
void LinesOf(const Mesh& mesh, ViewLines lines[8]) {
  Mesh placed;
  std::vector<Vec3> snapped;
  PlaceMesh(mesh, ChooseScale(mesh), placed, snapped);
  const FeatureSet features = FindCreases(placed);
  for (int d = 1; d <= 8; ++d) ComputeViewLines(placed, snapped, features, ViewOfDrawing(d), lines[d - 1]);
}

struct Box2 {
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
};

Box2 BoxOf(const std::vector<Segment2>& segments) {
  Box2 b;
  for (const Segment2& s : segments)
    for (Vec2 p : {s.a, s.b}) {
      b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
      b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
    }
  return b;
}

bool Horizontal(const Segment2& s) { return std::fabs(s.a.y - s.b.y) < 1e-9; }

// The lines strictly inside the outline's box.
std::vector<Segment2> Inner(const std::vector<Segment2>& segments, const Box2& box) {
  std::vector<Segment2> inner;
  for (const Segment2& s : segments) {
    const bool onEdge = (Horizontal(s) && (std::fabs(s.a.y - box.minY) < 1e-9 || std::fabs(s.a.y - box.maxY) < 1e-9)) ||
                        (!Horizontal(s) && std::fabs(s.a.x - s.b.x) < 1e-9 &&
                         (std::fabs(s.a.x - box.minX) < 1e-9 || std::fabs(s.a.x - box.maxX) < 1e-9));
    if (!onEdge) inner.push_back(s);
  }
  return inner;
}

double Distance(Vec2 p, const Segment2& s) {
  const Vec2 d = s.b - s.a;
  const double t = std::clamp(Dot(p - s.a, d) / Dot(d, d), 0.0, 1.0);
  return Length(p - (s.a + d * t));
}

bool OnLines(Vec2 p, const std::vector<Segment2>& lines, double within = 1e-6) {
  for (const Segment2& s : lines)
    if (Distance(p, s) < within) return true;
  return false;
}

// The steps a chain draws: none into or out of a pen-up.
std::vector<Segment2> ChainSegments(const std::vector<Vec2>& chain) {
  std::vector<Segment2> segments;
  for (size_t k = 1; k < chain.size(); ++k)
    if (!IsPenUpMark(chain[k - 1]) && !IsPenUpMark(chain[k])) segments.push_back({chain[k - 1], chain[k]});
  return segments;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : " ; ") + line;
  return text;
}

// Every problem of the model in one line, warnings after them.
bool BuildDrawings(const Mesh& mesh, ObjectDrawings& d, std::string& problem) {
  std::vector<std::string> problems, warnings;
  const bool built = BuildDrawings(mesh, d, problems, warnings);
  problems.insert(problems.end(), warnings.begin(), warnings.end());
  problem = Joined(problems);
  return built;
}

bool BuildObjectRecord(const Mesh& mesh, ObjectRecordType& record, std::string& problem) {
  std::vector<std::string> problems, warnings;
  bool drawn = false;
  const bool built = BuildObjectRecord(mesh, record, problems, warnings, drawn);
  problem = Joined(problems);
  return built;
}

// Every step of the chain runs on allowed lines, and every required line is drawn. A
// perspective's chain is rounded to whole units off its lines, by up to half a diagonal.
void ExpectChainCovers(const std::vector<Vec2>& chain, const std::vector<Segment2>& required,
                       const std::vector<Segment2>& allowed, const std::string& what, bool perspective = false) {
  const double within = perspective ? 0.75 : 1e-6;
  const std::vector<Segment2> steps = ChainSegments(chain);
  for (const Segment2& s : steps)
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
      EXPECT_TRUE(OnLines(Lerp(s.a, s.b, t), allowed, within)) << what << ": a step leaves the lines";
  for (const Segment2& s : required)
    for (double t : {0.1, 0.5, 0.9})
      EXPECT_TRUE(OnLines(Lerp(s.a, s.b, t), steps, within)) << what << ": a line is not drawn";
}

TEST(TavLevelsDrawings, SteppedBarShowsTheStepWhereEachObserverSeesIt) {
  ObjectDrawings d;
  std::string problem;
  ASSERT_TRUE(BuildDrawings(MeshOf(models::SteppedBar()), d, problem)) << problem;
  // The step is a third of the way up and halfway back: a line across the views from the
  // front, rear, top and bottom, hidden where the upper part or the base stands before it.
  struct Expect { int drawing; size_t visible; size_t hidden; double at; };
  const Expect expected[] = {{2, 0, 1, 1.0 / 3}, {7, 1, 0, 1.0 / 3}, {5, 1, 0, 0.5}, {6, 0, 1, 0.5}};
  for (const Expect& e : expected) {
    const ViewLines& lines = d.lines[e.drawing - 1];
    const Box2 box = BoxOf(lines.visible);
    const std::vector<Segment2> inner = Inner(lines.visible, box);
    EXPECT_EQ(inner.size(), e.visible) << DrawingTitle(e.drawing);
    EXPECT_EQ(lines.hidden.size(), e.hidden) << DrawingTitle(e.drawing);
    for (const auto& s : inner.empty() ? lines.hidden : inner) {
      EXPECT_TRUE(Horizontal(s));
      EXPECT_NEAR(s.a.y, box.minY + (box.maxY - box.minY) * e.at, 1.0) << DrawingTitle(e.drawing);
      EXPECT_NEAR(std::fabs(s.b.x - s.a.x), box.maxX - box.minX, 1e-9);
    }
  }
  // Seen from the right the tall part is at the front, on the left; from the left, on the right.
  for (int drawing : {3, 4}) {
    const ViewLines& lines = d.lines[drawing - 1];
    EXPECT_TRUE(lines.hidden.empty());
    EXPECT_EQ(lines.visible.size(), 6u) << DrawingTitle(drawing);
    const Box2 box = BoxOf(lines.visible);
    const bool tallOnLeft = OnLines({box.minX + 1, box.maxY}, lines.visible);
    EXPECT_EQ(tallOnLeft, drawing == 3) << DrawingTitle(drawing);
  }
}

// Six fins one behind the other on a base: seen from the front, their 12 top edges
// draw one line, judged on its nearest edges. It is the outline, visible, whichever
// edges lie behind.
TEST(TavLevelsDrawings, ALineDrawnByManyEdgesIsSeenWhereTheNearestIs) {
  ObjectDrawings d;
  std::string problem;
  const auto comb = models::Voxels(3, 11, 2, 10, [](int, int j, int k) { return k == 0 || j % 2 == 0; });
  ASSERT_TRUE(BuildDrawings(MeshOf(comb), d, problem)) << problem;
  const ViewLines& front = d.lines[1];
  const Box2 box = BoxOf(front.visible);
  for (double x : {0.1, 0.5, 0.9})
    EXPECT_TRUE(OnLines({box.minX + (box.maxX - box.minX) * x, box.maxY}, front.visible)) << x;
  for (const Segment2& s : front.hidden) EXPECT_FALSE(Horizontal(s) && std::fabs(s.a.y - box.maxY) < 1e-6);
}

TEST(TavLevelsDrawings, PerspectivesRecedeUpRightAndDownLeftWithoutHiddenLines) {
  ObjectDrawings d;
  std::string problem;
  ASSERT_TRUE(BuildDrawings(MeshOf(models::SteppedBar()), d, problem)) << problem;
  for (int drawing : {1, 8}) {
    const ViewLines& lines = d.lines[drawing - 1];
    EXPECT_TRUE(lines.hidden.empty());
    EXPECT_TRUE(d.hiddenChain[drawing - 1].empty());
    int receding = 0;
    for (const Segment2& s : lines.visible) {
      const Vec2 v = s.b - s.a;
      if (std::fabs(std::fabs(v.x) - std::fabs(v.y)) > 0.75 || std::fabs(v.x) < 1) continue;
      ++receding;
      EXPECT_GT(v.x * v.y, 0) << "receding lines go along the diagonal x = y";
    }
    // Up and right: the two top edges of the tall part, the right edge of the step and the
    // bottom right edge; the step's left end hides behind the tall part. Down and left:
    // the two bottom edges, the step's left end and the top left edge.
    EXPECT_EQ(receding, 4) << DrawingTitle(drawing);
    const Box2 box = BoxOf(lines.visible);
    // Turned, the front face comes up and to the right and its top right corner is the
    // drawing's; the usual perspective puts the lower back part there, with no corner.
    const bool frontTopRight = OnLines({box.maxX, box.maxY}, lines.visible);
    EXPECT_EQ(frontTopRight, drawing == 8) << DrawingTitle(drawing);
  }
  ObjectRecordType record;
  FillRecord(d, record);
  EXPECT_EQ(record.drawing[1].viewCode, 0);
  EXPECT_EQ(record.drawing[8].viewCode, 0);
  EXPECT_EQ(record.drawing[1].hiddenCount, 0);
}

TEST(TavLevelsDrawings, ViewsShareWidthHeightAndDepthExactly) {
  // A size that does not scale to whole units: only the snapping makes them agree.
  const auto facets = models::Voxels(7, 3, 2, 9.37, [](int i, int j, int k) { return k == 0 || (i < 3 && j > 0); });
  ObjectRecordType record;
  std::string problem;
  ASSERT_TRUE(BuildObjectRecord(MeshOf(facets), record, problem)) << problem;
  std::vector<std::string> problems;
  CheckRecordContent(record, problems);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  const auto width = [&](int d) {
    int lo = 9999, hi = -9999;
    for (int j = 1; j <= record.drawing[d].visibleCount; ++j)
      lo = std::min<int>(lo, record.drawing[d].visible[j].x), hi = std::max<int>(hi, record.drawing[d].visible[j].x);
    return hi - lo;
  };
  const auto height = [&](int d) {
    int lo = 9999, hi = -9999;
    for (int j = 1; j <= record.drawing[d].visibleCount; ++j)
      lo = std::min<int>(lo, record.drawing[d].visible[j].y), hi = std::max<int>(hi, record.drawing[d].visible[j].y);
    return hi - lo;
  };
  EXPECT_EQ(width(2), width(5));
  EXPECT_EQ(width(2), width(6));
  EXPECT_EQ(width(2), width(7));
  EXPECT_EQ(height(2), height(3));
  EXPECT_EQ(height(2), height(4));
  EXPECT_EQ(width(3), height(5));
  EXPECT_EQ(width(4), height(6));
  // Every drawing fits its frames with room to spare and starts at the origin.
  for (int d = 2; d <= 7; ++d) {
    EXPECT_LE(width(d) * 1.5, 110 - 2 * 1.5 * FrameMargin + 1.5);
    EXPECT_LE(height(d) * 1.5, 105 - 2 * 1.5 * FrameMargin + 1.5);
  }
}

TEST(TavLevelsDrawings, ChainsDrawEveryLineAndNoOther) {
  // Notched on top and grooved below: lines that cross, hidden lines in separate pieces.
  const auto facets = models::Voxels(6, 4, 4, 10, [](int i, int j, int k) {
    if (k == 3 && i >= 2 && i < 4 && j >= 1) return false;
    if (k == 0 && j >= 1 && j < 2) return false;
    return !(k >= 2 && i == 5 && j < 2);
  });
  ObjectDrawings d;
  std::string problem;
  ASSERT_TRUE(BuildDrawings(MeshOf(facets), d, problem)) << problem;
  for (int drawing = 1; drawing <= 8; ++drawing) {
    const ViewLines& lines = d.lines[drawing - 1];
    const std::string title = DrawingTitle(drawing);
    EXPECT_LE(d.visibleChain[drawing - 1].size(), size_t{MaxVisiblePoints});
    EXPECT_LE(d.hiddenChain[drawing - 1].size(), size_t{MaxHiddenPoints});
    ExpectChainCovers(d.visibleChain[drawing - 1], lines.visible, lines.visible, title, drawing == 1 || drawing == 8);
    std::vector<Segment2> all = lines.visible;
    all.insert(all.end(), lines.hidden.begin(), lines.hidden.end());
    ExpectChainCovers(d.hiddenChain[drawing - 1], lines.hidden, all, title + " (cachés)");
  }
}

TEST(TavLevelsDrawings, WedgeShowsItsSlopeAsATriangleFromTheSide) {
  ViewLines lines[8];
  LinesOf(MeshOf(models::Prism({{0, 0}, {40, 0}, {40, 30}}, 60)), lines);
  for (int drawing : {3, 4}) {
    EXPECT_EQ(lines[drawing - 1].visible.size(), 3u) << DrawingTitle(drawing);
    EXPECT_TRUE(lines[drawing - 1].hidden.empty());
  }
  // From the front the slope faces the observer: only its outline, no line across it.
  EXPECT_EQ(lines[1].visible.size(), 4u);
  EXPECT_TRUE(lines[1].hidden.empty());
  // It is the same drawing from the rear: a symmetric piece, accepted, and check says
  // that either view is right in either place.
  ObjectRecordType record;
  std::string problem;
  EXPECT_TRUE(BuildObjectRecord(MeshOf(models::Prism({{0, 0}, {40, 0}, {40, 30}}, 60)), record, problem)) << problem;
  std::vector<std::string> notes, problems;
  CheckRecordContent(record, problems);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  NoteRecordContent(record, notes);
  // Top and bottom are one rectangle too.
  ASSERT_EQ(notes.size(), 2u) << Joined(notes);
  EXPECT_EQ(notes[0].rfind("vue de Face et vue d'Arrière pareilles", 0), 0u) << notes[0];
  EXPECT_EQ(notes[1].rfind("vue de Dessus et vue de Dessous pareilles", 0), 0u) << notes[1];
}

TEST(TavLevelsDrawings, CylinderShowsItsOutlineNotItsFacets) {
  ViewLines lines[8];
  LinesOf(MeshOf(models::Cylinder(20, 35, 48)), lines);
  for (int drawing = 2; drawing <= 7; ++drawing) {
    const ViewLines& v = lines[drawing - 1];
    EXPECT_TRUE(v.hidden.empty()) << DrawingTitle(drawing);
    const bool endOn = drawing == 5 || drawing == 6;
    if (!endOn) {
      EXPECT_EQ(v.visible.size(), 4u) << DrawingTitle(drawing);
      continue;
    }
    // Snapping to whole units makes some neighbouring facets line up; the circle stays.
    EXPECT_GT(v.visible.size(), 24u) << DrawingTitle(drawing);
    const Box2 box = BoxOf(v.visible);
    const Vec2 centre{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2};
    for (const Segment2& s : v.visible)
      EXPECT_NEAR(Length(s.a - centre), (box.maxX - box.minX) / 2, 1.0) << DrawingTitle(drawing);
  }
  // The perspective shows the top ellipse whole and two outline generators.
  size_t vertical = 0;
  for (const Segment2& s : lines[0].visible)
    if (std::fabs(s.a.x - s.b.x) < 1e-6) ++vertical;
  EXPECT_EQ(vertical, 2u);
}

TEST(TavLevelsDrawings, PerspectiveCurvesKeepTheirPointsOnTheCurve) {
  // Half an ellipse as a perspective draws a cylinder's end, then a corner and a straight
  // line back: points that no whole unit holds exactly.
  std::vector<Vec2> chain;
  for (int k = 0; k <= 24; ++k) {
    const double a = 3.14159265358979 * k / 24;
    chain.push_back({30.37 + 23.3 * std::cos(a), 20.21 + 8.24 * std::sin(a)});
  }
  chain.push_back({7.07 + 0.4, 2.63});
  std::vector<Segment2> lines = ChainSegments(chain);
  const std::vector<Vec2> rounded = RoundPerspectiveChain(chain, lines);
  ASSERT_EQ(rounded.size(), chain.size());
  int moved = 0;
  for (size_t k = 0; k < chain.size(); ++k) {
    EXPECT_EQ(rounded[k].x, std::floor(rounded[k].x));
    EXPECT_EQ(rounded[k].y, std::floor(rounded[k].y));
    EXPECT_LE(Length(rounded[k] - chain[k]), std::sqrt(2.0) + 1e-9);
    const bool curve = k > 0 && k < 24;
    if (!curve) {
      // Ends and corners keep the nearest unit, as straight lines need.
      EXPECT_EQ(rounded[k].x, std::round(chain[k].x)) << k;
      EXPECT_EQ(rounded[k].y, std::round(chain[k].y)) << k;
      continue;
    }
    EXPECT_LE(std::min(Distance(rounded[k], lines[k - 1]), Distance(rounded[k], lines[k])), 0.5 + 1e-9) << k;
    if (rounded[k].x != std::round(chain[k].x) || rounded[k].y != std::round(chain[k].y)) ++moved;
  }
  EXPECT_GT(moved, 0) << "nearest-unit rounding kinks the curve; some points slide along it";
  // A level line whose two ends stand on a half unit, one a hair below it, stays level.
  const std::vector<Vec2> level{{30.5, 2.5}, {40.5, 2.5 - 1e-12}};
  const std::vector<Vec2> levelRounded = RoundPerspectiveChain(level, ChainSegments(level));
  EXPECT_EQ(levelRounded[0].y, levelRounded[1].y);
  // A level line that ends on a receding one: the chain goes up the receding line to the
  // junction and back, so the junction stays on the receding line as drawn, from its ends
  // rounded, and no stub shows beside it.
  const Segment2 receding{{37.2, 41.8}, {54.3, 57.9}};
  const double t = (44.4 - receding.a.y) / (receding.b.y - receding.a.y);
  const Vec2 junction = Lerp(receding.a, receding.b, t);
  const std::vector<Segment2> tee{receding, {{34.8, 44.4}, junction}};
  const std::vector<Vec2> teeRounded = RoundPerspectiveChain({receding.a, junction, {34.8, 44.4}}, tee);
  const Segment2 receding0{{37, 42}, {54, 58}};
  EXPECT_LT(Distance(teeRounded[1], receding0), 0.5) << teeRounded[1].x << ", " << teeRounded[1].y;
  // An upright line that ends on a receding one stays upright.
  const Segment2 behind{{56.2, 20.8}, {66.3, 30.2}};
  const Vec2 top{63.4, 44.2};
  const Vec2 foot = Lerp(behind.a, behind.b, (top.x - behind.a.x) / (behind.b.x - behind.a.x));
  const std::vector<Vec2> upright = RoundPerspectiveChain({top, foot}, {behind, {top, foot}});
  EXPECT_EQ(upright[0].x, upright[1].x) << foot.x << ", " << foot.y;
}

size_t PenUps(const std::vector<Vec2>& chain) { return std::count_if(chain.begin(), chain.end(), IsPenUpMark); }

TEST(TavLevelsDrawings, SeparatePiecesAreDrawnWithThePenLiftedBetween) {
  // A pocket in the middle of the top: its rim floats inside the outline, in the top view
  // and in the perspective; from the front it is a hidden box that touches no outline.
  const auto facets = models::Voxels(6, 4, 3, 10, [](int i, int j, int k) { return !(k == 2 && i == 1 && j == 1); });
  ObjectDrawings d;
  std::string problem;
  ASSERT_TRUE(BuildDrawings(MeshOf(facets), d, problem)) << problem;
  EXPECT_EQ(PenUps(d.visibleChain[4]), 1u) << "Dessus: the outline, then the pocket's rim";
  EXPECT_EQ(PenUps(d.visibleChain[0]), 1u) << "perspective";
  EXPECT_EQ(PenUps(d.visibleChain[1]), 0u) << "Face: one outline";
  for (int drawing : {1, 2, 5}) {
    const ViewLines& lines = d.lines[drawing - 1];
    ExpectChainCovers(d.visibleChain[drawing - 1], lines.visible, lines.visible, DrawingTitle(drawing), drawing == 1);
    std::vector<Segment2> all = lines.visible;
    all.insert(all.end(), lines.hidden.begin(), lines.hidden.end());
    ExpectChainCovers(d.hiddenChain[drawing - 1], lines.hidden, all, DrawingTitle(drawing) + " (cachés)");
  }
  // Stored: the pen-up is the format's point, and it counts in no measure.
  ObjectRecordType record;
  FillRecord(d, record);
  const Drawing& top = record.drawing[5];
  int penUps = 0, lowX = 9999;
  for (int j = 1; j <= top.visibleCount; ++j) {
    penUps += IsPenUp(top.visible[j]);
    if (!IsPenUp(top.visible[j])) lowX = std::min<int>(lowX, top.visible[j].x);
  }
  EXPECT_EQ(penUps, 1);
  EXPECT_EQ(lowX, 0) << "the drawing stands on its own corner, not on the pen-up's";
  std::vector<std::string> problems;
  CheckRecordContent(record, problems);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(TavLevelsDrawings, TwinViewsAreFoundWhereverTheyStand) {
  ViewLines views[8];
  views[1].visible = {{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}};
  views[6].visible = {{{20, 30}, {30, 30}}, {{30, 30}, {30, 35}}};
  for (int i = 2; i <= 5; ++i) views[i].visible = {{{0, 0}, {double(i), 1}}};
  int first = 0, second = 0;
  ASSERT_TRUE(FindTwinViews(views, first, second));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 7);
  views[6].hidden = {{{20, 32}, {30, 32}}};  // a hidden line tells them apart
  EXPECT_FALSE(FindTwinViews(views, first, second));
}

// The extent of a stored drawing's visible points.
int Extent(const Drawing& d, bool height) {
  int lo = 9999, hi = -9999;
  for (int j = 1; j <= d.visibleCount; ++j) {
    const int v = height ? d.visible[j].y : d.visible[j].x;
    lo = std::min(lo, v), hi = std::max(hi, v);
  }
  return hi - lo;
}

void ExpectSoundRecord(const std::vector<StlTriangle>& facets, ObjectRecordType& record, const std::string& what) {
  std::string problem;
  ASSERT_TRUE(BuildObjectRecord(MeshOf(facets), record, problem)) << what << ": " << problem;
  std::vector<std::string> problems;
  CheckRecordContent(record, problems);
  for (const std::string& p : problems) ADD_FAILURE() << what << ": " << p;
}

TEST(TavLevelsScale, AModelInAnyUnitIsDrawnAtTheSameSize) {
  ObjectRecordType millimetres;
  ExpectSoundRecord(models::SteppedBar(), millimetres, "millimètres");
  // Nanometres to kilometres, and sizes that no unit gives but the format allows.
  for (double unit : {1e-150, 1e-9, 1e-6, 1e-3, 0.01, 0.1, 10.0, 100.0, 1e3, 1e6, 1e9, 1e150}) {
    ObjectRecordType record;
    ExpectSoundRecord(models::Stretched(models::SteppedBar(), {unit, unit, unit}), record, std::to_string(unit));
    // Scales from 0.1 to 1 keep their hundredths, as the bundled levels were made: up to a
    // few per cent smaller.
    for (int d = 1; d <= 8; ++d)
      for (bool height : {false, true}) {
        const int expected = Extent(millimetres.drawing[d], height);
        EXPECT_NEAR(Extent(record.drawing[d], height), expected, 1 + expected / 20)
            << "unit " << unit << ", " << DrawingTitle(d);
      }
  }
}

TEST(TavLevelsScale, OnlyWhatCannotBeDrawnIsRefusedWithItsReason) {
  struct Case { Vec3 by; const char* says; };
  const Case cases[] = {{{1e-250, 1e-250, 1e-250}, "dimensions hors de portée du calcul"},
                        {{1e250, 1e250, 1e250}, "dimensions hors de portée du calcul"},
                        {{1, 1, 0.004}, "modèle trop mince : hauteur de 0.12 unité"},
                        {{1, 0.004, 1}, "modèle trop mince : profondeur"},
                        {{0.001, 1, 1}, "modèle trop mince : largeur"}};
  for (const Case& c : cases) {
    Mesh mesh;
    ObjectRecordType record;
    std::string problem;
    EXPECT_FALSE(BuildMesh(models::Stretched(models::SteppedBar(), c.by), mesh, problem) &&
                 BuildObjectRecord(mesh, record, problem));
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
}

// 25 000 ribs, 100 000 facets: every rib a crease, far more lines than a drawing holds.
// Refused for that, each drawing named, and not for its mesh or its size.
TEST(TavLevelsScale, AKnurledDiscIsRefusedAsFarTooFine) {
  Mesh mesh;
  std::string problem;
  ASSERT_TRUE(BuildMesh(models::KnurledDisc(25000, 30, 8), mesh, problem)) << problem;
  ObjectRecordType record;
  std::vector<std::string> problems, warnings;
  bool drawn = false;
  EXPECT_FALSE(BuildObjectRecord(mesh, record, problems, warnings, drawn));
  EXPECT_TRUE(drawn) << "its drawings are still shown on the sheet";
  ASSERT_EQ(problems.size(), 8u);
  for (int d = 1; d <= 8; ++d) {
    EXPECT_EQ(problems[d - 1].rfind(DrawingTitle(d) + " : ", 0), 0u) << problems[d - 1];
    EXPECT_NE(problems[d - 1].find("(un détail trop fin pour la vue ?)"), std::string::npos) << problems[d - 1];
  }
  EXPECT_NE(problems[0].find("traits visibles, bien plus que les 100 points du format"), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("points visibles, le format en permet 100"), std::string::npos) << problems[1];
}

// Whichever size is the largest, every view fits every frame it is shown in.
TEST(TavLevelsScale, TallDeepLongAndFlatModelsFitTheirFrames) {
  struct Case { const char* what; Vec3 by; };
  const Case cases[] = {{"haut", {1, 1, 5}}, {"profond", {1, 6, 1}}, {"long", {6, 1, 1}},
                        {"plat", {1, 1, 0.2}}, {"haut et étroit", {0.1, 0.2, 3}}};
  for (const Case& c : cases) {
    ObjectRecordType record;
    ExpectSoundRecord(models::Stretched(models::SteppedBar(), c.by), record, c.what);
    for (int d = 2; d <= 7; ++d) {
      EXPECT_LE(Extent(record.drawing[d], false), 80 - 2 * FrameMargin) << c.what << ", " << DrawingTitle(d);
      EXPECT_LE(Extent(record.drawing[d], true), 74 - 2 * FrameMargin) << c.what << ", " << DrawingTitle(d);
    }
  }
}

}  // namespace

namespace {

// A right triangle across and deep, stood up: its turned perspective, receding down to
// the left, is wider than the other by the depth's half at 45 degrees.
std::vector<StlTriangle> StandingWedge(double across, double deep, double high) {
  std::vector<StlTriangle> facets = models::Prism({{0, 0}, {across, 0}, {0, deep}}, high);
  for (StlTriangle& t : facets)
    for (Vec3& p : t.v) p = {p.y, p.z, p.x};  // a turn of the axes, which keeps the winding
  return facets;
}

// The stored width of a drawing, in units.
int Width(const Drawing& d) { return Extent(d, false); }

TEST(TavLevelsScale, TheTurnedPerspectiveHasItsSayInTheScale) {
  ObjectRecordType record;
  ExpectSoundRecord(StandingWedge(60, 50, 10), record, "coin debout");
  ASSERT_GT(Width(record.drawing[8]), Width(record.drawing[1]) + 10) << "the turned perspective is the widest";
  EXPECT_LE(Width(record.drawing[8]), static_cast<int>(PerspectiveFitWidth)) << "and it fits its frame";
}

// Sizes that give a fit just under a hundredth: rounded to the nearest, the scale would
// pass the fit and the views their frames; rounded down it stays under.
TEST(TavLevelsScale, TheScaleIsRoundedDownToItsHundredth) {
  const double room = ViewFitHeight - 1;  // a column, held by its views' height
  for (double fit : {0.9999, 1.2399, 0.5099, 2.0091, 0.1999}) {
    const double side = room / fit;
    const Mesh mesh = MeshOf(models::Stretched(models::Voxels(1, 1, 1, 1, [](int, int, int) { return true; }),
                                               {side / 2, side / 10, side}));
    const double scale = ChooseScale(mesh);
    EXPECT_DOUBLE_EQ(scale, std::floor(fit * 100) / 100) << "side " << side;
    EXPECT_LE(scale * side, room) << "side " << side;
  }
}

// Drawings the eye takes for one: within a unit and a half, line for line, both ways,
// visible and hidden apart, wherever each stands.
TEST(TavLevelsDrawings, NearlyTheSameDrawingIsWithinAUnitAndAHalfLineForLine) {
  const ViewLines base{{{{0, 0}, {40, 0}}, {{40, 0}, {40, 20}}, {{40, 20}, {0, 20}}, {{0, 20}, {0, 0}}, {{20, 0}, {20, 20}}},
                       {{{10, 0}, {10, 20}}}};
  const auto with = [&base](Segment2 inner, Segment2 hidden, Vec2 at) {
    ViewLines v = base;
    v.visible[4] = inner;
    v.hidden[0] = hidden;
    for (auto* kind : {&v.visible, &v.hidden})
      for (Segment2& s : *kind) s = {s.a + at, s.b + at};
    return v;
  };
  struct Case { const char* what; ViewLines other; bool alike; };
  const Case cases[] = {
      {"the same, elsewhere", with({{20, 0}, {20, 20}}, {{10, 0}, {10, 20}}, {300, -7}), true},
      {"a line a unit aside", with({{21, 0}, {21, 20}}, {{10, 0}, {10, 20}}, {5, 5}), true},
      {"a hidden line a unit and a half aside", with({{20, 0}, {20, 20}}, {{11.5, 0}, {11.5, 20}}, {0, 0}), true},
      {"a line three units aside", with({{23, 0}, {23, 20}}, {{10, 0}, {10, 20}}, {0, 0}), false},
      {"a line half drawn", with({{20, 0}, {20, 8}}, {{10, 0}, {10, 20}}, {0, 0}), false},
      {"the hidden line where the visible one is", with({{10, 0}, {10, 20}}, {{20, 0}, {20, 20}}, {0, 0}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NearlySameDrawing(base, c.other), c.alike) << c.what;
    EXPECT_EQ(NearlySameDrawing(c.other, base), c.alike) << c.what << ", the other way";
  }
}

// A bearing block exported by OpenSCAD: its bore's polygon seen from the front and from
// the back differs by a unit here and there. The two views are stored as one drawing, so
// that either is right in either place, and check tells of it as of a symmetric piece.
TEST(TavLevelsDrawings, ViewsThatLookTheSameAreStoredAsOne) {
  std::vector<StlTriangle> triangles;
  std::string problem;
  ASSERT_TRUE(ReadStl(std::string(TAV_SOURCE_DIR) + "/tests/fixtures/models/palier.stl", triangles, problem)) << problem;
  ObjectDrawings d;
  ASSERT_TRUE(BuildDrawings(MeshOf(triangles), d, problem)) << problem;
  ObjectRecordType record;
  FillRecord(d, record);
  const Drawing& face = record.drawing[2];
  const Drawing& back = record.drawing[7];
  ASSERT_EQ(face.viewCode, 2);
  ASSERT_EQ(back.viewCode, 7);
  ASSERT_EQ(face.visibleCount, back.visibleCount);
  ASSERT_EQ(face.hiddenCount, back.hiddenCount);
  for (int k = 1; k <= face.visibleCount; ++k)
    EXPECT_TRUE(face.visible[k].x == back.visible[k].x && face.visible[k].y == back.visible[k].y) << k;
  for (int k = 1; k <= face.hiddenCount; ++k)
    EXPECT_TRUE(face.hidden[k].x == back.hidden[k].x && face.hidden[k].y == back.hidden[k].y) << k;
  std::vector<std::string> notes;
  NoteRecordContent(record, notes);
  EXPECT_NE(Joined(notes).find("vue de Face et vue d'Arrière pareilles (pièce symétrique)"), std::string::npos)
      << Joined(notes);
}

// A faceted sphere: each view its own polygon of the circle, the six alike all the same.
TEST(TavLevelsDrawings, AFacetedSphereHasItsSixViewsAlike) {
  std::vector<StlTriangle> sphere;
  const int around = 48, up = 24;
  const auto at = [&](int i, int j) {
    const double a = 2 * M_PI * i / around, b = M_PI * j / up;
    return Vec3{30 * std::sin(b) * std::cos(a), 30 * std::sin(b) * std::sin(a), 30 * std::cos(b)};
  };
  for (int j = 0; j < up; ++j)
    for (int i = 0; i < around; ++i) {
      if (j > 0) sphere.push_back({{at(i, j), at(i + 1, j + 1), at(i + 1, j)}});
      if (j < up - 1) sphere.push_back({{at(i, j), at(i, j + 1), at(i + 1, j + 1)}});
    }
  ObjectDrawings d;
  std::string problem;
  ASSERT_TRUE(BuildDrawings(MeshOf(sphere), d, problem)) << problem;
  EXPECT_EQ(problem, AllAlikeWarning);
}

// Equal views are no fault: a symmetric block with a hole through it, seen alike from the
// left and the right, is built, and check tells of it as a remark.
TEST(TavLevelsDrawings, SixAlikeViewsAreBuiltWithAWarning) {
  ObjectDrawings d;
  std::string problem;
  ASSERT_TRUE(BuildDrawings(MeshOf(models::Voxels(1, 1, 1, 30, [](int, int, int) { return true; })), d, problem));
  EXPECT_EQ(problem, AllAlikeWarning);
  ObjectRecordType record;
  FillRecord(d, record);
  std::vector<std::string> warnings, notes;
  WarnRecordContent(record, warnings);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), std::string(AllAlikeWarning)), warnings.end()) << Joined(warnings);
  NoteRecordContent(record, notes);
  EXPECT_TRUE(notes.empty()) << "the warning says it all: " << Joined(notes);
}

}  // namespace
