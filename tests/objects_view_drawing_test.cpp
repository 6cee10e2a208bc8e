/*
 * Checks how stored drawings are measured and painted, by reading single pixels and counting ink
 * on a white screen. A test stores a path with SetDrawing, then MeasureDrawing fills the shared
 * Extent variables and DrawDrawing paints into the current viewport. Drawings 1 and 8 are also
 * moved by the shared ShiftX and ShiftY, relative to the extents, so for them measuring and
 * setting the shift must come before drawing. The later tests pass counts, indices, scales and
 * coordinates outside their normal ranges and expect no stray ink.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/run_state.h"
#include "fixtures/objects/level_fixture.h"
#include "objects/level_file.h"
#include "objects/view_drawing.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "support/drawing_screen.h"

namespace {

constexpr int Ink = 4;

// A white screen with the given viewport, so that lines in any colour but white show.
void BlankScreen(int x1, int y1, int x2, int y2, bool clip = true) { BlankDrawingScreen(x1, y1, x2, y2, clip, Ink); }

// Both corners are included, so a solid row from 20 to 100 counts 81. The coordinates are those of
// the screen, not of the viewport.
int InkCount(int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += PixelAt(x, y) == Ink;
  return count;
}

int InkAnywhere() { return static_cast<int>(std::count(Graph.pixels.begin(), Graph.pixels.end(), Ink)); }

}  // namespace

TEST(ViewDrawing, ExtentsAreTheScaledBoundsOfTheVisiblePathRoundedAwayFromZero) {
  // The scale is in quarters: 8 doubles, 6 gives one and a half, 4 leaves a value as it is. The
  // bounds start inverted at 1000 and -1000 units, which is what an empty path reports after
  // scaling, 2000 and -2000 at scale 8.
  const struct Case {
    std::vector<fixture::Point> visible;
    int16_t scale;
    int16_t minX, maxX, minY, maxY;
  } cases[] = {
      {{}, 8, 2000, -2000, 2000, -2000},
      {{}, 4, 1000, -1000, 1000, -1000},
      {{{1, 1}, {3, 3}}, 6, 2, 5, 2, 5},
      {{{-1, -3}, {-3, -1}}, 6, -5, -2, -5, -2},
      {{{0, 0}, {60, 40}, {-5, 10}}, 8, -10, 120, 0, 80},
      {{{7, -7}}, 4, 7, 7, -7, -7},
      {{{1500, -1500}}, 4, 1000, 1500, -1500, -1000},  // the starting bounds still count
  };
  ResetRunState();
  for (const Case& c : cases) {
    // The hidden points reach much further than most of the visible ones. Were they measured, the
    // empty path at scale 8 would report -1800 to 1800.
    SetDrawing(2, fixture::Path(2, c.visible, {{-900, -900}, {900, 900}}));
    MeasureDrawing(2, c.scale);
    EXPECT_EQ(ExtentMinX, c.minX);
    EXPECT_EQ(ExtentMaxX, c.maxX);
    EXPECT_EQ(ExtentMinY, c.minY);
    EXPECT_EQ(ExtentMaxY, c.maxY);
  }
}

TEST(ViewDrawing, PointsAreScaledWithYUpFromTheFrameHeight) {
  // The screen row is the frame height less the scaled y: y = 10 at height 74 gives row 64, and y
  // = -10 gives row 84, below the frame.
  const struct Case {
    fixture::Point a, b;
    int16_t scale, height;
    int x1, y1, x2, y2;  // expected viewport-relative end points
  } cases[] = {
      {{0, 0}, {20, 0}, 4, 74, 0, 74, 20, 74},
      {{0, 10}, {20, 10}, 4, 74, 0, 64, 20, 64},
      {{0, -10}, {20, -10}, 4, 74, 0, 84, 20, 84},
      {{2, 0}, {20, 0}, 6, 105, 3, 105, 30, 105},
      {{1, 1}, {1, 21}, 6, 105, 2, 103, 2, 73},  // 1.5 rounds to 2 either way
      {{0, 5}, {40, 5}, 8, 166, 0, 156, 80, 156},
  };
  for (const Case& c : cases) {
    BlankScreen(100, 100, 400, 400);
    SetDrawing(3, fixture::Path(3, {c.a, c.b}));
    DrawDrawing(3, c.scale, c.height);
    EXPECT_EQ(PixelAt(100 + c.x1, 100 + c.y1), Ink) << c.x1 << "," << c.y1;
    EXPECT_EQ(PixelAt(100 + c.x2, 100 + c.y2), Ink) << c.x2 << "," << c.y2;
    // The middle is tested as well as the ends, so two separate dots would not pass for a line.
    const int mx = 100 + (c.x1 + c.x2) / 2, my = 100 + (c.y1 + c.y2) / 2;
    EXPECT_EQ(PixelAt(mx, my), Ink);
    // The empty area is taken above a horizontal segment and to the right of a vertical one, five
    // pixels away so that the thickness of the line stays out of it.
    const bool across = c.y1 == c.y2;
    EXPECT_EQ(InkCount(across ? 100 : mx + 5, across ? 100 : 100, across ? 400 : 400, across ? my - 5 : 400), 0)
        << "nothing beside the segment";
  }
}

TEST(ViewDrawing, VisibleLinesAreThickAndHiddenLinesDotted) {
  BlankScreen(0, 0, 639, 479);
  SetDrawing(4, fixture::Path(4, {{10, 10}, {110, 10}}, {{10, 50}, {110, 50}}));
  DrawDrawing(4, 4, 200);
  // Frame height 200 less y = 10 and y = 50.
  const int visibleRow = 190, hiddenRow = 150;
  EXPECT_EQ(InkCount(20, visibleRow, 100, visibleRow), 81);
  EXPECT_GE(InkCount(20, visibleRow - 1, 100, visibleRow + 1), 2 * 81) << "more than one pixel wide";
  // One pixel in three would give 27 of the 81; the limits only ask for a broken line with a fair
  // number of dots.
  const int dots = InkCount(20, hiddenRow, 100, hiddenRow);
  EXPECT_GT(dots, 10);
  EXPECT_LT(dots, 60) << "with gaps";
  EXPECT_EQ(InkCount(20, hiddenRow - 2, 100, hiddenRow - 1) + InkCount(20, hiddenRow + 1, 100, hiddenRow + 2), 0)
      << "one pixel wide";
  // The dotted, thick style must not leak into whatever is drawn next.
  EXPECT_EQ(Graph.lineStyle, SolidLn);
  EXPECT_EQ(Graph.thickness, NormWidth);
}

TEST(ViewDrawing, APathJoinsEachPointToTheNextAndNoMore) {
  BlankScreen(0, 0, 639, 479);
  // Three sides of a square: the path is not closed back to its first point.
  SetDrawing(5, fixture::Path(5, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}));
  // One visible and one hidden point: neither chain has a pair to join, and the two must not be
  // joined to each other.
  SetDrawing(6, fixture::Path(6, {{300, 300}}, {{350, 350}}));
  DrawDrawing(5, 4, 400);
  DrawDrawing(6, 4, 400);
  EXPECT_EQ(PixelAt(150, 300), Ink);
  EXPECT_EQ(PixelAt(200, 250), Ink);
  EXPECT_EQ(PixelAt(150, 200), Ink);
  EXPECT_EQ(PixelAt(100, 250), 15) << "the last point is not joined to the first";
  // The area holds both lone points, which would land at (300, 100) and (350, 50).
  EXPECT_EQ(InkCount(290, 40, 360, 110), 0) << "a path of one point draws nothing";
}

TEST(ViewDrawing, ADrawingWithNoPointsDrawsNothing) {
  BlankScreen(0, 0, 639, 479);
  SetDrawing(7, fixture::Path(7, {}));
  MeasureDrawing(7, 4);
  ShiftX = ShiftY = 0;
  DrawDrawing(7, 4, 74);
  SetDrawing(1, fixture::Path(0, {}));
  MeasureDrawing(1, 8);
  // With no points the extents are still inverted, so the difference at scale 8 is -4000 and the
  // shift becomes (168 + 4000) / 2 = 2084, which still fits 16 bits.
  ShiftX = static_cast<int16_t>((168 - (ExtentMaxX - ExtentMinX)) / 2);
  ShiftY = static_cast<int16_t>((166 - (ExtentMaxY - ExtentMinY)) / 2);
  DrawDrawing(1, 8, 166);
  EXPECT_EQ(InkAnywhere(), 0);
}

TEST(ViewDrawing, APerspectiveIsMovedByTheCentringShiftHiddenLinesAlike) {
  // The first and the last drawing index, both of them perspectives.
  for (int16_t index : {int16_t{1}, int16_t{8}}) {
    BlankScreen(8, 35, 176, 201);
    // A square 40 units wide far from the origin, with a hidden line across its middle.
    SetDrawing(index, fixture::Path(0, {{200, 300}, {240, 300}, {240, 340}, {200, 340}, {200, 300}},
                                    {{200, 320}, {240, 320}}));
    // At scale 8 the extents are 400 to 480 across and 600 to 680 up. Without the shift the square
    // would lie far outside the 168 by 166 viewport.
    MeasureDrawing(index, 8);
    ShiftX = 44;  // (168 - 80) / 2
    ShiftY = 42;  // even, so that the shift is a whole number of drawing units
    DrawDrawing(index, 8, 166);
    // The shift is measured from the viewport's left edge and up from its bottom, so the square's
    // lower left corner comes to (52, 159) on the screen.
    const int left = 8 + 44, bottom = 35 + 166 - 42;
    EXPECT_EQ(PixelAt(left, bottom - 40), Ink) << index;
    EXPECT_EQ(PixelAt(left + 80, bottom), Ink) << index;
    EXPECT_GT(InkCount(left + 2, bottom - 40, left + 78, bottom - 40), 10) << "hidden line inside the square";
  }
}

TEST(ViewDrawing, AViewIsDrawnWhereItsCoordinatesSayWithoutShift) {
  BlankScreen(100, 100, 300, 300);
  // Leftover shifts of 50 that would visibly move the drawing if a plain view made use of them.
  ShiftX = 50;
  ShiftY = 50;
  ExtentMinX = ExtentMinY = 0;
  SetDrawing(2, fixture::Path(2, {{0, 0}, {10, 0}}, {{0, 20}, {10, 20}}));
  DrawDrawing(2, 4, 74);
  EXPECT_EQ(PixelAt(105, 174), Ink);
  EXPECT_GT(InkCount(100, 154, 110, 154), 0);
}

TEST(ViewDrawing, CountsBeyondTheArraysDrawOnlyThePointsThereAre) {
  BlankScreen(0, 0, 639, 479);
  // Equal points still leave ink, since a segment of no length is drawn as a spot.
  fixture::Drawing crowded = fixture::Path(2, std::vector<fixture::Point>(100, fixture::Point{5, 5}),
                                           std::vector<fixture::Point>(50, fixture::Point{5, 5}));
  crowded.visibleCount = 32767;
  crowded.hiddenCount = 400;
  SetDrawing(2, crowded);
  // The next drawing in memory, which an unchecked index would run into.
  SetDrawing(3, fixture::Path(3, std::vector<fixture::Point>(100, fixture::Point{200, 200}),
                              std::vector<fixture::Point>(50, fixture::Point{200, 200})));
  DrawDrawing(2, 4, 400);
  MeasureDrawing(2, 4);
  // A single point read from drawing 3 would raise this to 200, and its ink would lie right of
  // column 100.
  EXPECT_EQ(ExtentMaxX, 5);
  EXPECT_GT(InkAnywhere(), 0);
  EXPECT_EQ(InkCount(0, 0, 100, 479), InkAnywhere());
  // A negative count acts as an empty path: the extents stay at their starting bounds.
  for (int16_t count : {int16_t{-1}, int16_t{-32768}}) {
    BlankScreen(0, 0, 639, 479);
    crowded.visibleCount = crowded.hiddenCount = count;
    SetDrawing(2, crowded);
    DrawDrawing(2, 4, 400);
    MeasureDrawing(2, 4);
    EXPECT_EQ(ExtentMaxX, -1000);
    EXPECT_EQ(InkAnywhere(), 0);
  }
}

TEST(ViewDrawing, IndicesOutsideTheirRangesDrawNothing) {
  BlankScreen(0, 0, 639, 479);
  // One slot more than the maximum, because points are numbered from 1 and slot 0 is not a valid
  // point.
  DrawPoint list[MaxVisiblePoints + 1]{};
  for (DrawPoint& p : list) p = {50, 50};
  list[1] = {10, 10};
  for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{100, 101}, std::pair{-5, 2}}) {
    DrawThickSegment(list, a, b, 4, 100);
    DrawDottedSegment(list, a, b, 4, 100);
  }
  SetDrawing(2, fixture::Path(2, {{0, 0}, {50, 50}}));
  // Puts a drawable path into slot 0, so that index 0 draws nothing because it is refused and not
  // because the slot is empty.
  ObjectRecord.drawing[0] = ObjectRecord.drawing[2];
  for (int16_t index : {int16_t{0}, int16_t{9}, int16_t{-1}}) DrawDrawing(index, 4, 100);
  DrawDrawing(2, 0, 100);
  DrawDrawing(2, -4, 100);
  EXPECT_EQ(InkAnywhere(), 0);
  // The same list with the indices 100 and 1, the two ends of the valid range and in descending
  // order, does draw, so the zero count above is no accident of the data.
  DrawThickSegment(list, 100, 1, 4, 100);
  EXPECT_GT(InkAnywhere(), 0);
}

TEST(ViewDrawing, CoordinatesBeyondTheWordRangeStayOffTheScreen) {
  // Clipping is off and the viewport starts at column 300, so a wrapped point would show: 65534
  // becomes -2 and lands in column 298, while -65536 becomes 0 and lands in column 300.
  BlankScreen(300, 200, 639, 479, false);
  // At scale 8 these points lie 65534 units right: wrapped round to 16 bits they would
  // come back two units left of the viewport.
  SetDrawing(2, fixture::Path(2, {{32767, 0}, {32767, 40}}, {{-32768, 0}, {-32768, 40}}));
  DrawDrawing(2, 8, 100);
  EXPECT_EQ(InkAnywhere(), 0);
}
