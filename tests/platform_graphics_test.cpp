// The graphics surface on its own: drawn without a backend on a surface of its own size.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/surface/surface.h"

namespace {

using Pixels = std::vector<uint8_t>;
using PixelSet = std::set<std::pair<int, int>>;

// Gives each test a fresh 640 by 480 surface. The tests lean on its starting state: pixels 0,
// drawing colour 15, a solid thin line and a viewport over the whole surface. Some open it again
// midway to get back to that state.
class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenSurface(640, 480); }
};

// Collects screen coordinates whatever the viewport is. As a set, the result can be counted,
// compared and asked for neighbours.
PixelSet PixelsOfColour(int colour) {
  PixelSet found;
  for (int y = 0; y < Graph.height; ++y) {
    for (int x = 0; x < Graph.width; ++x) {
      if (PixelAt(x, y) == colour) found.insert({x, y});
    }
  }
  return found;
}

int CountNonZero() {
  int count = 0;
  for (uint8_t p : Graph.pixels) count += p != 0 ? 1 : 0;
  return count;
}

// True when something other than 0 lies outside the rectangle.
bool WroteOutside(int x1, int y1, int x2, int y2) {
  for (int y = 0; y < Graph.height; ++y) {
    for (int x = 0; x < Graph.width; ++x) {
      const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      if (!inside && PixelAt(x, y) != 0) return true;
    }
  }
  return false;
}

// The end points of one line. Test names are built from them, and GoogleTest allows only letters,
// digits and underscores there, so a minus sign would not do.
struct LineCase {
  int x1, y1, x2, y2;
};

// "From10_10To30_40": a test's name says which line it draws.
std::string LineName(const LineCase& c) {
  return "From" + std::to_string(c.x1) + "_" + std::to_string(c.y1) + "To" + std::to_string(c.x2) + "_" +
         std::to_string(c.y2);
}

class LineShapeTest : public GraphicsTest, public ::testing::WithParamInterface<LineCase> {};

// Both ends drawn, one pixel per step of the major axis, each step touching the last.
TEST_P(LineShapeTest, IncludesBothEndsAndIsConnected) {
  const LineCase c = GetParam();
  SetColor(14);
  Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(PixelAt(c.x1, c.y1), 14);
  EXPECT_EQ(PixelAt(c.x2, c.y2), 14);
  const PixelSet drawn = PixelsOfColour(14);
  // The longer of the two distances. From (10, 40) to (17, 10) that is 30 steps and so 31 pixels;
  // from (5, 5) to itself it is none and one pixel.
  const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
  EXPECT_EQ(static_cast<int>(drawn.size()), steps + 1);
  for (const auto& [x, y] : drawn) {
    // The start is exempt, since a line of a single pixel has no neighbour to touch.
    if (x == c.x1 && y == c.y1) continue;
    bool touches = false;
    for (int dy = -1; dy <= 1; ++dy) {
      // Looks at the eight surrounding pixels and leaves out the pixel itself, which would
      // otherwise always count as touching.
      for (int dx = -1; dx <= 1; ++dx) touches |= (dx != 0 || dy != 0) && drawn.count({x + dx, y + dy}) != 0;
    }
    EXPECT_TRUE(touches) << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, LineShapeTest,
                         ::testing::Values(LineCase{10, 10, 30, 10}, LineCase{30, 10, 10, 10}, LineCase{10, 10, 10, 40},
                                           LineCase{10, 10, 30, 30}, LineCase{30, 30, 10, 10}, LineCase{10, 40, 17, 10},
                                           LineCase{100, 50, 20, 61}, LineCase{5, 5, 5, 5}),
                         [](const ::testing::TestParamInfo<LineCase>& line) { return LineName(line.param); });

TEST_F(GraphicsTest, NearlyHorizontalLineRoundsToTheNearestRow) {
  SetColor(1);
  Line(0, 0, 10, 2);  // the exact line passes y = 0.2 x
  // Each entry is 0.2 x rounded: 0.6 at x = 3 gives row 1, 1.4 at x = 7 is still row 1, and 1.6 at
  // x = 8 gives row 2.
  const int expected[] = {0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2};
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(PixelAt(x, expected[x]), 1) << "x=" << x;
}

TEST_F(GraphicsTest, DottedLineIsOneOnTwoOff) {
  SetColor(15);
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 5, 11, 5);
  for (int x = 0; x <= 11; ++x) EXPECT_EQ(PixelAt(x, 5), x % 3 == 0 ? 15 : 0) << "x=" << x;
}

TEST_F(GraphicsTest, DottedPatternRestartsAtEachLine) {
  SetLineStyle(DottedLn, 0, NormWidth);
  Line(0, 0, 4, 0);
  // If the pattern ran on from the first line, column 5 would be dark and column 6 lit, the
  // reverse of what is expected.
  Line(5, 0, 9, 0);
  EXPECT_EQ(PixelAt(5, 0), 15);
  EXPECT_EQ(PixelAt(6, 0), 0);
}

TEST_F(GraphicsTest, UserPatternStartsWithItsHighBit) {
  // The top four of the sixteen bits are set, so each run of 16 pixels begins with four lit ones:
  // columns 0 to 3 and 16 to 19.
  SetLineStyle(UserBitLn, 0xF000, NormWidth);
  Line(0, 0, 31, 0);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(PixelAt(x, 0), x % 16 < 4 ? 15 : 0) << "x=" << x;
}

// The dash-dot axis of the turn icon must show a long dash and a lone dot.
TEST_F(GraphicsTest, CenterLineHasDashesAndDots) {
  SetLineStyle(CenterLn, 0, NormWidth);
  Line(0, 0, 0, 18);
  // Lengths of the lit stretches from top to bottom; gaps are not recorded.
  std::vector<int> runs;
  int run = 0;
  // Goes one row past the end of the line, so that a stretch still open at row 18 is closed and
  // stored.
  for (int y = 0; y <= 19; ++y) {
    if (y <= 18 && PixelAt(0, y) != 0) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  // Must stop the test when it fails, because the next checks index the first three stretches.
  ASSERT_GE(runs.size(), 3U);
  EXPECT_GE(runs[0], 5);
  EXPECT_EQ(runs[1], 1);
  EXPECT_GE(runs[2], 5);
}

TEST_F(GraphicsTest, DashedLineHasGaps) {
  SetLineStyle(DashedLn, 0, NormWidth);
  Line(0, 0, 39, 0);
  // Of 40 pixels more than half must be lit but not all, whatever the exact length of a dash.
  const int drawn = static_cast<int>(PixelsOfColour(15).size());
  EXPECT_GT(drawn, 20);
  EXPECT_LT(drawn, 40);
}

// A thick line with the place and the direction in which its width is probed.
struct ThickCase {
  int x1, y1, x2, y2;
  int probeX, probeY;  // a point in the middle of the line
  // A unit step along the minor axis. Sloping lines are probed straight up and down too, as their
  // width is counted along that axis and not at right angles to the line.
  int acrossX, acrossY;  // the direction across which it is three wide
};

class ThickLineTest : public GraphicsTest, public ::testing::WithParamInterface<ThickCase> {};

TEST_P(ThickLineTest, ThicknessTwoDrawsThreeWide) {
  const ThickCase c = GetParam();
  // Asking for thickness 2 gives three pixels: the centre and one on each side are lit, and two
  // away is dark.
  SetLineStyle(SolidLn, 0, 2);
  Line(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(PixelAt(c.probeX, c.probeY), 15);
  EXPECT_EQ(PixelAt(c.probeX - c.acrossX, c.probeY - c.acrossY), 15);
  EXPECT_EQ(PixelAt(c.probeX + c.acrossX, c.probeY + c.acrossY), 15);
  EXPECT_EQ(PixelAt(c.probeX - 2 * c.acrossX, c.probeY - 2 * c.acrossY), 0);
  EXPECT_EQ(PixelAt(c.probeX + 2 * c.acrossX, c.probeY + 2 * c.acrossY), 0);
}

// The last line drops 4 rows over 80 columns, so it passes exactly through (50, 48), its probe
// point.
INSTANTIATE_TEST_SUITE_P(Directions, ThickLineTest,
                         ::testing::Values(ThickCase{10, 50, 90, 50, 50, 50, 0, 1}, ThickCase{50, 10, 50, 90, 50, 50, 1, 0},
                                           ThickCase{10, 10, 90, 90, 50, 50, 0, 1}, ThickCase{10, 50, 90, 46, 50, 48, 0, 1}),
                         [](const ::testing::TestParamInfo<ThickCase>& line) {
                           return LineName(LineCase{line.param.x1, line.param.y1, line.param.x2, line.param.y2});
                         });

// Square ends let two thick lines meet at a corner without a notch.
TEST_F(GraphicsTest, ThickLinesMeetWithoutNotch) {
  SetLineStyle(SolidLn, 0, 2);
  Line(20, 20, 60, 20);
  Line(20, 20, 20, 60);
  for (int y = 19; y <= 21; ++y) {
    for (int x = 19; x <= 21; ++x) EXPECT_EQ(PixelAt(x, y), 15) << x << "," << y;
  }
}

// A thick line worked out point by point, the slow way: the nearest pixel of the minor
// axis at each step (halves away from the start), three across the minor axis there, a
// 3 x 3 square at both ends, then cut to the box (x1, y1)-(x2, y2) in screen pixels.
Pixels StampedLine(int ax, int ay, int bx, int by, int x1, int y1, int x2, int y2) {
  Pixels out(static_cast<size_t>(Graph.width) * Graph.height, 0);
  // Cutting happens here, pixel by pixel, after the position is worked out, so an edge can never
  // shift the line. The box must lie within the surface, because the index has no other check.
  const auto plot = [&](int x, int y) {
    if (x >= x1 && x <= x2 && y >= y1 && y <= y2) out[static_cast<size_t>(y) * Graph.width + x] = 15;
  };
  const int dx = std::abs(bx - ax), dy = std::abs(by - ay);
  const int sx = bx >= ax ? 1 : -1, sy = by >= ay ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int steps = std::max(dx, dy), minor = std::min(dx, dy);
  for (int i = 0; i <= steps; ++i) {
    // Rounds i * minor / steps to the nearest whole number in integers. With 10 steps and a minor
    // distance of 2, i = 2 gives 18 / 20 = 0 and i = 3 gives 22 / 20 = 1. The direction is applied
    // afterwards, so halves round the same way for rising and falling lines. A line of no length
    // skips the division by zero.
    const int near = steps == 0 ? 0 : (2 * i * minor + steps) / (2 * steps);
    const int x = ax + sx * (xMajor ? i : near), y = ay + sy * (xMajor ? near : i);
    const bool end = i == 0 || i == steps;
    for (int v = -1; v <= 1; ++v) {
      for (int u = -1; u <= 1; ++u) {
        // At the ends all nine pixels are set. In between only the three across the minor axis: a
        // column of three for a mostly horizontal line, a row of three for a steep one.
        if (end || (xMajor ? u == 0 : v == 0)) plot(x + u, y + v);
      }
    }
  }
  return out;
}

// End points on every edge and corner of a small viewport and of the screen, and just
// inside them, joined two by two in both directions: every slope and octant. Where the
// stamps reach past an edge the pixels there are cut, and nothing lands beyond (on the
// screen's right edge, nothing in the next row).
TEST_F(GraphicsTest, ThickLinesOnTheEdgesMatchTheStampedReference) {
  struct Box {
    int x1, y1, x2, y2;
  } boxes[] = {{300, 200, 323, 217}, {0, 0, 639, 479}};
  for (const Box& b : boxes) {
    const int w = b.x2 - b.x1, h = b.y2 - b.y1;
    std::vector<std::pair<int, int>> ends;  // viewport coordinates
    // Places points at thirds of each side: for the small box 23 pixels wide x is 0, 7, 15 and 23.
    // With the centre added that makes 33 points and 1089 ordered pairs a box, including each
    // point with itself.
    for (int k = 0; k <= 3; ++k) {
      const int x = w * k / 3, y = h * k / 3;
      ends.insert(ends.end(), {{x, 0}, {x, h}, {0, y}, {w, y}, {x, 1}, {x, h - 1}, {1, y}, {w - 1, y}});
    }
    ends.push_back({w / 2, h / 2});
    for (const auto& [ax, ay] : ends) {
      for (const auto& [bx, by] : ends) {
        // Opening the surface again clears it, so each line is compared alone.
        OpenSurface(640, 480);
        SetViewPort(b.x1, b.y1, b.x2, b.y2, true);
        SetLineStyle(SolidLn, 0, ThickWidth);
        Line(ax, ay, bx, by);
        // Line takes viewport coordinates while the reference works on the screen, hence the box
        // corner added to each end.
        const Pixels wanted = StampedLine(b.x1 + ax, b.y1 + ay, b.x1 + bx, b.y1 + by, b.x1, b.y1, b.x2, b.y2);
        // Compares the whole surface, which catches stray pixels as well as missing ones, and
        // stops at the first line that differs.
        ASSERT_EQ(Graph.pixels, wanted) << "line " << ax << "," << ay << " to " << bx << "," << by
                                        << " in the box at " << b.x1 << "," << b.y1;
      }
    }
  }
}

TEST_F(GraphicsTest, RectangleOutlinesBothCorners) {
  SetColor(4);
  Rectangle(30, 20, 10, 40);  // corners in any order
  for (auto [x, y] : {std::pair{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}}) EXPECT_EQ(PixelAt(x, y), 4);
  EXPECT_EQ(PixelAt(20, 30), 0);
  // Two rows of 21 pixels and two columns of 19 between them: the corners count once, 80 in all.
  EXPECT_EQ(PixelsOfColour(4).size(), 2U * 21 + 2U * 19);
}

TEST_F(GraphicsTest, CurrentPositionFollowsLineToAndLineRel) {
  SetViewPort(100, 100, 300, 300, true);
  MoveTo(10, 10);
  LineTo(20, 10);
  LineRel(0, 5);
  // The position is kept relative to the viewport, while PixelAt reads the screen: (20, 15) here
  // is the pixel (120, 115) there.
  EXPECT_EQ(GetX(), 20);
  EXPECT_EQ(GetY(), 15);
  EXPECT_EQ(PixelAt(110, 110), 15);
  EXPECT_EQ(PixelAt(120, 115), 15);
  MoveTo(INT_MAX - 1, 0);
  // The sum would pass the largest int, so the position stops at INT_MAX instead of wrapping
  // round.
  LineRel(10, 0);
  EXPECT_EQ(GetX(), INT_MAX);
}

TEST_F(GraphicsTest, ViewPortMovesTheOriginAndClips) {
  SetViewPort(100, 50, 199, 149, true);
  PutPixel(0, 0, 3);
  PutPixel(-1, 0, 3);
  // The viewport is 100 pixels wide with columns 0 to 99, so column 100 is the first one outside.
  PutPixel(100, 0, 3);
  EXPECT_EQ(PixelAt(100, 50), 3);
  EXPECT_EQ(GetPixel(0, 0), 3);
  EXPECT_EQ(PixelsOfColour(3).size(), 1U);
  SetViewPort(100, 50, 199, 149, false);
  // With clipping off the origin still applies, and a point left of the viewport lands on the
  // screen at column 99.
  PutPixel(-1, 0, 3);
  EXPECT_EQ(PixelAt(99, 50), 3);
}

TEST_F(GraphicsTest, ViewPortOffTheScreenIsRefused) {
  SetViewPort(10, 10, 20, 20, true);
  // This one reaches past the screen on both sides and the next has its left edge right of its
  // right edge. Both must leave the earlier viewport in force.
  SetViewPort(-5, 0, 700, 100, true);
  SetViewPort(50, 50, 40, 60, true);
  EXPECT_EQ(Graph.view.x1, 10);
  EXPECT_EQ(Graph.view.x2, 20);
}

TEST_F(GraphicsTest, ClearViewPortClearsOnlyTheViewPort) {
  SetFillStyle(SolidFill, 9);
  const PointType all[] = {{0, 0}, {639, 0}, {639, 479}, {0, 479}};
  // Makes the whole surface non-zero, so the cleared pixels are the only ones of colour 0.
  FillPoly(4, all);
  SetViewPort(10, 10, 19, 19, true);
  MoveTo(5, 5);
  ClearViewPort();
  // Both corners belong to the viewport: columns and rows 10 to 19 make 10 by 10.
  EXPECT_EQ(PixelsOfColour(0).size(), 100U);
  EXPECT_EQ(PixelAt(10, 10), 0);
  EXPECT_EQ(PixelAt(19, 19), 0);
  EXPECT_EQ(PixelAt(20, 19), 9);
  // Clearing also sends the current position back to the viewport's origin.
  EXPECT_EQ(GetX(), 0);
}

TEST_F(GraphicsTest, ColoursAreTakenModulo16) {
  SetColor(17);
  EXPECT_EQ(GetColor(), 1);
  PutPixel(0, 0, 31);
  EXPECT_EQ(GetPixel(0, 0), 15);
  // Reading outside the surface gives 0 and must not touch memory, even at the limits of int.
  EXPECT_EQ(GetPixel(-1, 0), 0);
  EXPECT_EQ(GetPixel(INT_MAX, INT_MIN), 0);
}

TEST_F(GraphicsTest, FilledRectangleCoversBothCornersExactly) {
  SetColor(2);
  SetFillStyle(SolidFill, 5);
  const PointType box[] = {{10, 20}, {40, 20}, {40, 30}, {10, 30}};
  FillPoly(4, box);
  // The box is 31 by 11 with both corners. The outline takes the border and the fill keeps the 29
  // by 9 inside; together they must leave no gap.
  EXPECT_EQ(PixelsOfColour(5).size(), 29U * 9U);
  EXPECT_EQ(PixelsOfColour(2).size(), 2U * 31 + 2U * 9);
  EXPECT_EQ(CountNonZero(), 31 * 11);
}

TEST_F(GraphicsTest, EmptyFillPaintsTheBackground) {
  SetFillStyle(SolidFill, 5);
  const PointType box[] = {{10, 10}, {40, 10}, {40, 30}, {10, 30}};
  FillPoly(4, box);
  // An empty fill ignores its colour argument 5 and paints 0 over the earlier fill.
  SetFillStyle(EmptyFill, 5);
  SetColor(1);
  FillPoly(4, box);
  EXPECT_EQ(PixelsOfColour(5).size(), 0U);
  // Only the outline of the 31 by 21 box remains, 100 pixels; the rest of the surface is 0.
  EXPECT_EQ(PixelsOfColour(0).size(), 640U * 480U - (2U * 31 + 2U * 19));
}

// Twice the signed area of (a, b, p): positive when p is left of a -> b.
int64_t Side(PointType a, PointType b, int64_t px, int64_t py) {
  return (int64_t{b.x} - a.x) * (py - a.y) - (int64_t{b.y} - a.y) * (px - a.x);
}

// Every pixel centre strictly inside the triangle is painted (no holes), and on every row
// the fill lies between the outline's pixels (it stays inside its outline).
TEST_F(GraphicsTest, FilledTriangleHasNoHolesAndStaysInsideItsOutline) {
  // A fixed seed gives the same triangles on each run, so a failing round can be repeated.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 200);
  for (int round = 0; round < 40; ++round) {
    OpenSurface(220, 220);
    PointType t[3] = {{coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
                      {coordinate(random), coordinate(random)}};
    // Puts the corners in the order for which all three Side values are positive inside. A
    // triangle without area has no such points and passes the first check trivially.
    if (Side(t[0], t[1], t[2].x, t[2].y) < 0) std::swap(t[1], t[2]);
    SetColor(12);
    SetFillStyle(SolidFill, 6);
    FillPoly(3, t);
    for (int y = 0; y < 220; ++y) {
      // In a row without outline pixels these limits stay crossed, so no column counts as between
      // them and any fill there fails.
      int firstOutline = INT_MAX, lastOutline = INT_MIN;
      for (int x = 0; x < 220; ++x) {
        // Strictly inside only: a centre lying exactly on an edge is left to the outline.
        const bool inside = Side(t[0], t[1], x, y) > 0 && Side(t[1], t[2], x, y) > 0 && Side(t[2], t[0], x, y) > 0;
        EXPECT_TRUE(!inside || PixelAt(x, y) != 0) << "hole at " << x << "," << y << " round " << round;
        if (PixelAt(x, y) != 12) continue;
        firstOutline = std::min(firstOutline, x);
        lastOutline = std::max(lastOutline, x);
      }
      // Needs a second walk along the row, since the outline's last pixel is known only when the
      // first walk is done.
      for (int x = 0; x < 220; ++x) {
        const bool between = x > firstOutline && x < lastOutline;
        EXPECT_TRUE(PixelAt(x, y) != 6 || between) << x << "," << y << " round " << round;
      }
    }
  }
}

TEST_F(GraphicsTest, EvenOddLeavesTheMiddleOfAPentagramOpen) {
  SetFillStyle(SolidFill, 6);
  SetColor(12);
  // The corners are joined in an order that makes the edges cross. Going out from the middle
  // passes two edges, an even number, so it stays open; from the upper tip at (100, 40) it is one,
  // so that is filled.
  const PointType star[] = {{100, 10}, {159, 190}, {5, 79}, {195, 79}, {41, 190}};
  FillPoly(5, star);
  EXPECT_EQ(PixelAt(100, 110), 0);
  EXPECT_EQ(PixelAt(100, 40), 6);
}

struct DegenerateCase {
  const char* name;
  std::vector<PointType> points;
};

class DegeneratePolygonTest : public GraphicsTest, public ::testing::WithParamInterface<DegenerateCase> {};

// Without an interior, a polygon is just its outline.
TEST_P(DegeneratePolygonTest, DrawsOnlyItsOutline) {
  const std::vector<PointType>& p = GetParam().points;
  SetColor(3);
  // The remainder joins the last point back to the first. Two points give the same line there and
  // back, and one point a line to itself.
  for (size_t i = 0; i < p.size(); ++i) Line(p[i].x, p[i].y, p[(i + 1) % p.size()].x, p[(i + 1) % p.size()].y);
  // Keeps a copy, because opening the surface again wipes the pixels.
  const Pixels outline = Graph.pixels;
  OpenSurface(640, 480);
  SetColor(3);
  SetFillStyle(SolidFill, 9);
  FillPoly(static_cast<int>(p.size()), p.data());
  EXPECT_EQ(Graph.pixels, outline);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DegeneratePolygonTest,
                         ::testing::Values(DegenerateCase{"Collinear", {{10, 10}, {40, 25}, {70, 40}, {30, 20}}},
                                           DegenerateCase{"Vertical", {{50, 10}, {50, 90}, {50, 40}}},
                                           DegenerateCase{"Horizontal", {{10, 50}, {90, 50}}},
                                           DegenerateCase{"Repeated", {{30, 30}, {30, 30}, {30, 30}, {30, 30}}},
                                           DegenerateCase{"TwoPoints", {{5, 7}, {83, 44}}},
                                           DegenerateCase{"OnePoint", {{12, 13}}}),
                         [](const ::testing::TestParamInfo<DegenerateCase>& shape) { return shape.param.name; });

TEST_F(GraphicsTest, FillPolyOfNothingDrawsNothing) {
  // A count of zero must return before the null pointer is read; the negative count below comes
  // with a valid pointer.
  FillPoly(0, nullptr);
  const PointType p[] = {{1, 1}};
  FillPoly(-3, p);
  EXPECT_EQ(CountNonZero(), 0);
}

TEST_F(GraphicsTest, FilledEllipseReachesItsRadiiAndNoFurther) {
  SetColor(13);
  SetFillStyle(SolidFill, 14);
  FillEllipse(100, 100, 10, 10);
  // The four extreme points lie exactly one radius from the centre and belong to the outline.
  for (auto [x, y] : {std::pair{90, 100}, {110, 100}, {100, 90}, {100, 110}}) EXPECT_EQ(PixelAt(x, y), 13);
  EXPECT_EQ(PixelAt(100, 100), 14);
  EXPECT_EQ(PixelAt(89, 100), 0);
  SetColor(1);
  FillEllipse(300, 200, 40, 12);
  for (auto [x, y] : {std::pair{260, 200}, {340, 200}, {300, 188}, {300, 212}}) EXPECT_EQ(PixelAt(x, y), 1);
  // One pixel beyond each radius is blank, and so is (261, 190), which lies in the ellipse's
  // bounding box but outside the curve.
  for (auto [x, y] : {std::pair{259, 200}, {341, 200}, {300, 187}, {300, 213}, {261, 190}}) EXPECT_EQ(PixelAt(x, y), 0);
  EXPECT_EQ(PixelAt(300, 200), 14);
}

// The outline encloses the fill: walking out from the centre, no fill pixel comes after
// the outline.
TEST_F(GraphicsTest, EllipseOutlineEnclosesTheFill) {
  SetColor(2);
  SetFillStyle(SolidFill, 7);
  FillEllipse(320, 240, 57, 23);
  // The ellipse spans rows 217 to 263 and reaches column 377, so the scan covers its right half
  // with room to spare.
  for (int y = 200; y <= 280; ++y) {
    bool outlineSeen = false;
    for (int x = 320; x < 400; ++x) {
      if (PixelAt(x, y) == 2) outlineSeen = true;
      EXPECT_TRUE(!outlineSeen || PixelAt(x, y) != 7) << x << "," << y;
    }
  }
}

// Returns the arc's pixels relative to its centre, so that arcs can be compared and mirrored. It
// opens a new 100 by 100 surface on each call, which discards the earlier drawing, its line style
// and its viewport.
PixelSet ArcOffsets(int startAngle, int endAngle, int radius) {
  OpenSurface(100, 100);
  Arc(50, 50, startAngle, endAngle, radius);
  PixelSet offsets;
  for (const auto& [x, y] : PixelsOfColour(15)) offsets.insert({x - 50, y - 50});
  return offsets;
}

// The turn icon's two arrows: each arc is a clean half of the same circle.
TEST_F(GraphicsTest, TurnIconArcsAreMirrorHalves) {
  // Angles run anticlockwise from the right, so 225 to 45 passes through 0 and covers the lower
  // right half.
  const PixelSet lowerRight = ArcOffsets(225, 45, 8);
  const PixelSet upperLeft = ArcOffsets(45, 225, 8);
  const PixelSet circle = ArcOffsets(0, 360, 8);
  PixelSet mirrored;
  // Turning an offset by 180 degrees round the centre negates both parts; the result must be the
  // other half pixel for pixel.
  for (const auto& [dx, dy] : lowerRight) mirrored.insert({-dx, -dy});
  EXPECT_EQ(mirrored, upperLeft);
  for (const auto& [dx, dy] : lowerRight) EXPECT_GE(dx + dy, 0) << dx << "," << dy;
  PixelSet both = lowerRight;
  both.insert(upperLeft.begin(), upperLeft.end());
  // Together the halves must leave no gap at the joints and add nothing beyond the full circle.
  EXPECT_EQ(both, circle);
  for (const auto& [dx, dy] : circle) EXPECT_NEAR(std::hypot(dx, dy), 8.0, 0.8) << dx << "," << dy;
  EXPECT_TRUE(circle.count({8, 0}) && circle.count({0, -8}) && circle.count({-8, 0}) && circle.count({0, 8}));
}

TEST_F(GraphicsTest, QuarterArcStaysInItsQuadrant) {
  // Rows grow downwards on the screen, so the quarter from right to top has dy at or below zero.
  for (const auto& [dx, dy] : ArcOffsets(0, 90, 20)) EXPECT_TRUE(dx >= 0 && dy <= 0) << dx << "," << dy;
}

TEST_F(GraphicsTest, ThickArcIsWider) {
  const size_t thin = ArcOffsets(0, 360, 15).size();
  // Starts again from a blank surface, as the thin circle drawn by the helper would otherwise be
  // counted too.
  OpenSurface(100, 100);
  SetLineStyle(SolidLn, 0, 2);
  Arc(50, 50, 0, 360, 15);
  EXPECT_GT(PixelsOfColour(15).size(), 2 * thin);
}

// Pixels inside a small viewport are the same as those of the unclipped drawing, and
// nothing lands outside it.
TEST_F(GraphicsTest, ClippingCutsLinesWithoutMovingThem) {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> coordinate(-400, 1000);
  std::uniform_int_distribution<int> style(0, 3);
  for (int round = 0; round < 200; ++round) {
    const int x1 = coordinate(random), y1 = coordinate(random), x2 = coordinate(random), y2 = coordinate(random);
    // Patterned styles are included because a line cut at its start must still show the dots it
    // would have had there; thin and thick lines take turns.
    const int lineStyle = style(random), thickness = round % 2 == 0 ? 1 : 3;
    OpenSurface(640, 480);
    SetLineStyle(lineStyle, 0, thickness);
    Line(x1, y1, x2, y2);
    Pixels full = Graph.pixels;
    OpenSurface(640, 480);
    SetViewPort(200, 150, 299, 229, true);
    SetLineStyle(lineStyle, 0, thickness);
    // The same line in viewport coordinates: taking off the corner (200, 150) puts it back at the
    // same screen position.
    Line(x1 - 200, y1 - 150, x2 - 200, y2 - 150);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const bool inside = x >= 200 && x <= 299 && y >= 150 && y <= 229;
        // Inside the viewport the pixels must agree with the full drawing; outside they must be 0.
        ASSERT_EQ(PixelAt(x, y), inside ? full[static_cast<size_t>(y) * 640 + x] : 0)
            << x << "," << y << " line " << x1 << "," << y1 << " " << x2 << "," << y2;
      }
    }
  }
}

TEST_F(GraphicsTest, RandomShapesNeverLeaveASmallViewPort) {
  std::mt19937 random(99);
  std::uniform_int_distribution<int> coordinate(-100, 200);
  std::uniform_int_distribution<int> small(0, 60);
  // Only 40 by 30 pixels, while coordinates spread over 300 values, so many shapes cross an edge
  // or miss the viewport altogether.
  SetViewPort(300, 200, 339, 229, true);
  for (int round = 0; round < 300; ++round) {
    // Outline and fill colours run from 1 to 15 and are never 0, because WroteOutside cannot see a
    // pixel painted in 0.
    SetColor(1 + round % 15);
    SetFillStyle(SolidFill, 1 + (round + 5) % 15);
    SetLineStyle(round % 4, 0, round % 3 == 0 ? 3 : 1);
    const int a = coordinate(random), b = coordinate(random), c = coordinate(random), d = coordinate(random);
    const PointType poly[] = {{a, b}, {c, d}, {b, c}, {d, a}, {a, c}};
    switch (round % 6) {
      case 0: Line(a, b, c, d); break;
      case 1: Rectangle(a, b, c, d); break;
      case 2: FillPoly(5, poly); break;
      case 3: FillEllipse(a, b, small(random), small(random)); break;
      case 4: Arc(a, b, c, d, small(random)); break;
      default: PutPixel(a, b, c); break;
    }
  }
  EXPECT_FALSE(WroteOutside(300, 200, 339, 229));
  // Shows that the check above did not pass merely because nothing was drawn.
  EXPECT_GT(CountNonZero(), 0);
}

// Coordinates far off the screen must neither take long nor write where they should not.
TEST_F(GraphicsTest, HugeCoordinatesAreCutQuickly) {
  SetViewPort(100, 100, 199, 199, true);
  SetLineStyle(DottedLn, 0, 3);
  Line(-30000, -30000, 30000, 30000);
  // The distance between these ends does not fit an int, so the line has to be worked out in a
  // wider type.
  Line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  Line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
  Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  SetLineStyle(SolidLn, 0, 1);
  const PointType huge[] = {{-30000, -30000}, {30000, -29000}, {29000, 30000}, {INT_MIN, INT_MAX}};
  FillPoly(4, huge);
  // With these radii the viewport is a tiny spot well inside the ellipse and must be filled
  // completely.
  FillEllipse(50, 50, INT_MAX, INT_MAX);
  FillEllipse(INT_MIN, INT_MAX, INT_MAX, 3);
  Arc(50, 50, INT_MIN, INT_MAX, INT_MAX);
  Arc(INT_MAX, INT_MAX, 0, 360, INT_MAX);
  EXPECT_FALSE(WroteOutside(100, 100, 199, 199));
  EXPECT_EQ(PixelsOfColour(15).size(), 100U * 100U);  // the huge disc covers the viewport
}

// Every operation with arguments drawn from the edges of int and of the screen.
TEST_F(GraphicsTest, ExtremeArgumentsStayInsideTheViewPort) {
  const int extremes[] = {INT_MIN, INT_MIN + 1, -30000, -1, 0, 1, 639, 640, 30000, INT_MAX - 1, INT_MAX};
  std::mt19937 random(5);
  std::uniform_int_distribution<size_t> pick(0, std::size(extremes) - 1);
  SetViewPort(200, 100, 299, 199, true);
  // A hand-made image block: width 3 and height 3 as two 16-bit numbers, low byte first, then nine
  // pixels of one byte.
  uint8_t block[4 + 9] = {3, 0, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int round = 0; round < 2000; ++round) {
    int v[6];
    for (int& value : v) value = extremes[pick(random)];
    // Takes the line styles 0 to 4 in turn with arbitrary pattern bits; every second round has an
    // extreme thickness as well, which may be zero or negative.
    SetLineStyle(round % 5, static_cast<unsigned>(v[5]), round % 2 == 0 ? 1 : v[4]);
    const PointType poly[] = {{v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]}};
    switch (round % 7) {
      case 0: Line(v[0], v[1], v[2], v[3]); break;
      case 1: Rectangle(v[0], v[1], v[2], v[3]); break;
      case 2: FillPoly(3, poly); break;
      case 3: FillEllipse(v[0], v[1], v[2], v[3]); break;
      case 4: Arc(v[0], v[1], v[2], v[3], v[4]); break;
      case 5: PutPixel(v[0], v[1], v[2]); break;
      // Moves on from where the previous LineRel ended, so the position itself is pushed to the
      // limits of int.
      default: LineRel(v[0], v[1]); break;
    }
  }
  // Checked before the images are put, because images are not cut to the viewport.
  EXPECT_FALSE(WroteOutside(200, 100, 299, 199));
  for (int round = 0; round < 200; ++round) {
    // The operations run from 0 to 5, one more than the five named ones, and must only stay within
    // the framebuffer.
    PutImage(extremes[pick(random)], extremes[pick(random)], block, round % 6);
    EXPECT_LE(ImageSize(extremes[pick(random)], extremes[pick(random)], extremes[pick(random)], extremes[pick(random)]),
              4U + 65535U * 65535U);
  }
}

TEST_F(GraphicsTest, HugeCoordinatesWithClippingOffStayOnTheFramebuffer) {
  SetViewPort(0, 0, 639, 479, false);
  // Cut to the screen alone, the line fills row 240 from edge to edge.
  Line(-30000, 240, 30000, 240);
  EXPECT_EQ(PixelsOfColour(15).size(), 640U);
  // Has no expected picture; it only has to finish without writing outside the framebuffer.
  Line(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
}

// The line x = 300 - y / 100 enters the screen 30000 steps after its first point.
TEST_F(GraphicsTest, HugeSteepLineKeepsItsExactPixels) {
  Line(600, -30000, 0, 30000);
  // Rounds y / 100 to the nearest whole number: at y = 74 it is 1, so the pixel is in column 299.
  // Steps of 37 never meet an exact half such as y = 50, where either column would be right.
  for (int y = 0; y < 480; y += 37) EXPECT_EQ(PixelAt(300 - (y + 50) / 100, y), 15) << y;
  // A steep line has one pixel in each row, so all 480 rows hold exactly one.
  EXPECT_EQ(PixelsOfColour(15).size(), 480U);
}

TEST_F(GraphicsTest, ImageSizeOfAHelpBlockDoesNotOverflow) {
  // Four bytes of header and one byte a pixel: 70004, more than 16 bits can hold.
  EXPECT_EQ(ImageSize(0, 0, 249, 279), 4U + 250U * 280U);
  EXPECT_EQ(ImageSize(249, 279, 0, 0), 4U + 250U * 280U);
  EXPECT_EQ(ImageSize(5, 5, 5, 5), 5U);
  // Each side is limited to 65535, the most its 16-bit header field can store. The total of
  // 4294836229 still just fits 32 bits.
  EXPECT_EQ(ImageSize(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 4U + 65535U * 65535U);
}

// Writes straight into the pixels of a 640 by 480 surface. The value changes by 7 from column to
// column and by 3 from row to row, modulo 16, so an image put back one pixel off differs
// everywhere.
void DrawSomething() {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) Graph.pixels[static_cast<size_t>(y) * 640 + x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
  }
}

TEST_F(GraphicsTest, ImageRoundTripRestoresTheRectangle) {
  DrawSomething();
  const Pixels before = Graph.pixels;
  uint8_t* block = AllocImageBlock(ImageSize(100, 120, 349, 399));
  GetImage(100, 120, 349, 399, block);
  // The header holds width and height with the low byte first: 349 - 100 + 1 = 250 and 399 - 120 +
  // 1 = 280.
  EXPECT_EQ(block[0] | block[1] << 8, 250);
  EXPECT_EQ(block[2] | block[3] << 8, 280);
  SetFillStyle(SolidFill, 3);
  // Ten pixels or more larger than the image on each side, so that putting it back has something
  // to restore and a margin to leave alone.
  const PointType cover[] = {{90, 110}, {360, 110}, {360, 410}, {90, 410}};
  FillPoly(4, cover);
  PutImage(100, 120, block, CopyPut);
  FreeImageBlock(block);
  for (int y = 120; y <= 399; ++y) {
    for (int x = 100; x <= 349; ++x) ASSERT_EQ(PixelAt(x, y), before[static_cast<size_t>(y) * 640 + x]);
  }
  // Just left of the image the cover must still be there.
  EXPECT_EQ(PixelAt(99, 200), 3);
}

// A block taken across the right and bottom edges puts back exactly the part on screen.
TEST_F(GraphicsTest, ImageAcrossTheScreenEdgesPutsBackTheVisiblePart) {
  DrawSomething();
  const Pixels before = Graph.pixels;
  SetViewPort(40, 30, 639, 479, true);  // images are viewport-relative but not clipped to it
  const uint32_t size = ImageSize(500, 400, 699, 549);
  uint8_t* block = AllocImageBlock(size);
  // With the viewport's corner at (40, 30) the block begins at (540, 430) on the screen, so 100 of
  // its 200 columns and 50 of its 150 rows are visible.
  GetImage(500, 400, 699, 549, block);
  EXPECT_EQ(block[0] | block[1] << 8, 200);
  EXPECT_EQ(block[2] | block[3] << 8, 150);
  // Column 99 of the block's first row is screen column 639, the last one; the next is already off
  // the screen.
  EXPECT_EQ(block[4 + 99], before[430 * 640 + 639]);
  EXPECT_EQ(block[4 + 100], 0);  // off screen
  // Blanks the surface, so that only what PutImage writes can match the copy.
  for (auto& p : Graph.pixels) p = 0;
  PutImage(500, 400, block, CopyPut);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const bool covered = x >= 540 && y >= 430;
      ASSERT_EQ(PixelAt(x, y), covered ? before[static_cast<size_t>(y) * 640 + x] : 0) << x << "," << y;
    }
  }
  PutImage(-500, -400, block, CopyPut);  // and across the left and top edges
  // No picture is expected here: adding the block's size to such a position must not overflow into
  // a write.
  PutImage(INT_MAX, INT_MIN, block, CopyPut);
  FreeImageBlock(block);
}

// A way of combining an image with the screen, and the colour it should leave.
struct PutOpCase {
  int op;
  int expected;
};

std::string PutOpName(int op) {
  // Indexed by the operation's own value, so the names must stay in the order of the constants
  // from 0 to 4.
  static const char* const names[] = {"Copy", "Xor", "Or", "And", "Not"};
  return names[op];
}

class PutOpTest : public GraphicsTest, public ::testing::WithParamInterface<PutOpCase> {};

TEST_P(PutOpTest, CombinesImageWithScreen) {
  // One image pixel of 6 is put over a screen pixel of 10. Binary 0110 and 1010 give 1100 for xor,
  // 1110 for or and 0010 for and. Not inverts the image alone, 1001, and ignores the screen.
  uint8_t block[5] = {1, 0, 1, 0, 0x6};
  PutPixel(10, 10, 0xA);
  PutImage(10, 10, block, GetParam().op);
  EXPECT_EQ(PixelAt(10, 10), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ops, PutOpTest,
                         ::testing::Values(PutOpCase{CopyPut, 0x6}, PutOpCase{XORPut, 0xC}, PutOpCase{OrPut, 0xE},
                                           PutOpCase{AndPut, 0x2}, PutOpCase{NotPut, 0x9}),
                         [](const ::testing::TestParamInfo<PutOpCase>& put) { return PutOpName(put.param.op); });

TEST_F(GraphicsTest, ImageBlocksAreCounted) {
  // Counts are compared with this starting value, so blocks still held from elsewhere do not
  // matter.
  const int before = LiveImageBlocks();
  uint8_t* a = AllocImageBlock(100);
  uint8_t* b = AllocImageBlock(5);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(LiveImageBlocks(), before + 2);
  FreeImageBlock(a);
  // Freeing sets the caller's own pointer to null, which is why the second call does nothing and
  // the count falls by one only.
  EXPECT_EQ(a, nullptr);
  FreeImageBlock(a);
  EXPECT_EQ(LiveImageBlocks(), before + 1);
  FreeImageBlock(b);
  EXPECT_EQ(LiveImageBlocks(), before);
  // Both image calls must accept a missing block and return.
  GetImage(0, 0, 10, 10, nullptr);
  PutImage(0, 0, nullptr, CopyPut);
}

// A backend redraws only when the generation moves.
TEST_F(GraphicsTest, EveryDrawingOperationMovesTheGeneration) {
  const PointType tri[] = {{1, 1}, {30, 2}, {9, 20}};
  uint8_t block[5] = {1, 0, 1, 0, 3};
  for (int op = 0; op < 9; ++op) {
    // Taken anew for each operation, so each must move the generation by itself.
    const uint64_t before = Graph.generation;
    switch (op) {
      case 0: Line(0, 0, 10, 10); break;
      case 1: Rectangle(5, 5, 20, 20); break;
      case 2: FillPoly(3, tri); break;
      case 3: FillEllipse(50, 50, 5, 5); break;
      case 4: Arc(50, 50, 0, 90, 9); break;
      case 5: PutPixel(3, 3, 2); break;
      case 6: PutImage(7, 7, block, CopyPut); break;
      case 7: ClearViewPort(); break;
      // Changes no pixel, but the picture on show looks different, so it has to count as a change.
      default: SetRGBPalette(1, 10, 20, 30); break;
    }
    EXPECT_GT(Graph.generation, before) << "operation " << op;
  }
}

TEST_F(GraphicsTest, PaletteComponentsAreClamped) {
  // The colour number wraps round, 17 to 1, while the components are limited to 0 to 255.
  SetRGBPalette(17, -5, 128, 999);
  EXPECT_EQ(Graph.palette[1][0], 0);
  EXPECT_EQ(Graph.palette[1][1], 128);
  EXPECT_EQ(Graph.palette[1][2], 255);
}

TEST_F(GraphicsTest, NothingIsDrawnOnAClosedSurface) {
  // Undoes what the fixture opened; each call below must then notice the closed surface and leave
  // quietly.
  CloseSurface();
  Line(0, 0, 100, 100);
  const PointType tri[] = {{1, 1}, {30, 2}, {9, 20}};
  FillPoly(3, tri);
  FillEllipse(50, 50, 5, 5);
  Arc(50, 50, 0, 360, 5);
  PutPixel(1, 1, 4);
  EXPECT_EQ(CountNonZero(), 0);
}

// A value for the environment and the driver, mode and largest coordinates it should lead to.
struct DisplayCase {
  const char* name;
  const char* display;  // TAV_DISPLAY, nullptr for unset
  int driver, mode, maxX, maxY;
};

// Does not use the common fixture, because InitGraph has to open the surface itself here.
class DisplayDetectionTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayDetectionTest, DetectPicksTheClassFromTheEnvironment) {
  const DisplayCase c = GetParam();
  SetActiveBackend(BackendKind::None);
  // This variable makes InitGraph fail, so one set outside the test would spoil each case.
  unsetenv("TAV_NODISPLAY");
  if (c.display == nullptr) {
    unsetenv("TAV_DISPLAY");
  } else {
    setenv("TAV_DISPLAY", c.display, 1);
  }
  // Both are passed by reference: Detect asks InitGraph to choose, and it writes its choice back
  // into them.
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_EQ(driver, c.driver);
  EXPECT_EQ(mode, c.mode);
  EXPECT_EQ(GetMaxX(), c.maxX);
  EXPECT_EQ(GetMaxY(), c.maxY);
  EXPECT_TRUE(Graph.open);
  // The viewport starts out covering the whole screen.
  EXPECT_EQ(Graph.view.x2, c.maxX);
  RestoreCrtMode();
  EXPECT_FALSE(Graph.open);
}

// A name that is not known falls back to VGA just as an unset variable does. The class "other" has
// VGA's size but reports driver 1 and mode 0, and EGA is only 350 rows high.
INSTANTIATE_TEST_SUITE_P(Classes, DisplayDetectionTest,
                         ::testing::Values(DisplayCase{"Unset", nullptr, VGA, VGAHi, 639, 479},
                                           DisplayCase{"Vga", "vga", VGA, VGAHi, 639, 479},
                                           DisplayCase{"Ega", "ega", EGA, EGAHi, 639, 349},
                                           DisplayCase{"Other", "other", 1, 0, 639, 479},
                                           DisplayCase{"Unknown", "cga", VGA, VGAHi, 639, 479}),
                         [](const ::testing::TestParamInfo<DisplayCase>& shown) { return shown.param.name; });

TEST(GraphicsStartTest, NoDisplayIsReportedOnceAndNothingIsDrawn) {
  SetActiveBackend(BackendKind::None);
  setenv("TAV_NODISPLAY", "1", 1);
  int16_t driver = Detect, mode = 0;
  InitGraph(driver, mode, "");
  // Removed before any check can end the test early, so that later tests do not inherit it.
  unsetenv("TAV_NODISPLAY");
  // Kept in a variable because reading the result resets it: the second call below already reports
  // grOk.
  const int result = GraphResult();
  EXPECT_LT(result, 0);
  EXPECT_EQ(result, grInitFailed);
  EXPECT_EQ(GraphResult(), grOk);
  EXPECT_FALSE(Graph.open);
  Line(0, 0, 100, 100);
  for (uint8_t p : Graph.pixels) ASSERT_EQ(p, 0);
}

TEST(GraphicsStartTest, UnknownDriverIsNotDetected) {
  SetActiveBackend(BackendKind::None);
  // Neither Detect nor a known driver, so InitGraph must report an error instead of choosing one.
  int16_t driver = 42, mode = 0;
  InitGraph(driver, mode, "");
  EXPECT_EQ(GraphResult(), grNotDetected);
  EXPECT_FALSE(Graph.open);
}

}  // namespace
