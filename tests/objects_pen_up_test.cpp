// A chain that lifts the pen: drawn on tiny bitmaps and compared pixel for pixel with
// what a pupil should see, and measured as if the pen-ups were not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "fixtures/objects/level_fixture.h"
#include "objects/level_file.h"
#include "objects/view_drawing.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "support/drawing_screen.h"

namespace {

// Both the colour the lines are drawn in and the value Bitmap looks for, so any other pixel value
// prints as '.'.
constexpr int Ink = 4;
constexpr fixture::Point Up{PenUp, PenUp};
// Just large enough for the expected pictures: a stroke round y = 1 fills the bottom three rows,
// and one ending at x = 12 reaches column 13, the last.
constexpr int Width = 14, Height = 9;

void BlankScreen() { BlankDrawingScreen(0, 0, 639, 479, true, Ink); }

// The top-left corner of the screen as rows of '#' (ink) and '.' (anything else).
std::string Bitmap() {
  std::string rows;
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) rows += PixelAt(x, y) == Ink ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

// Uses drawing 2, which is drawn where its coordinates say, so the points of a case can be read
// straight off the picture.
std::string Drawn(const std::vector<fixture::Point>& visible, const std::vector<fixture::Point>& hidden) {
  BlankScreen();
  SetDrawing(2, fixture::Path(2, visible, hidden));
  // At scale 4 one drawing unit is one pixel, and y counts up from the frame height. With height
  // 8, the point (1, 1) lands in column 1 of row 7.
  DrawDrawing(2, 4, Height - 1);
  return Bitmap();
}

}  // namespace

// The chains (1, 1)-(5, 1) and (8, 6)-(12, 6) as three-pixel strokes with square ends: columns 0
// to 6 round row 7, and columns 7 to 13 round row 2.
const char* const TwoBars =
    "..............\n"
    ".......#######\n"
    ".......#######\n"
    ".......#######\n"
    "..............\n"
    "..............\n"
    "#######.......\n"
    "#######.......\n"
    "#######.......\n";

TEST(PenUp, NeitherSegmentIntoNorOutOfAPenUpIsDrawn) {
  const char* const lowerBar =
      "..............\n"
      "..............\n"
      "..............\n"
      "..............\n"
      "..............\n"
      "..............\n"
      "#######.......\n"
      "#######.......\n"
      "#######.......\n";
  const char* const blank =
      "..............\n..............\n..............\n..............\n..............\n"
      "..............\n..............\n..............\n..............\n";
  // A pen-up that was joined as a point would leave strokes running off towards it. In the third
  // case (8, 6) and (3, 3) have no neighbour to join, so neither leaves a mark.
  const struct Case {
    const char* what;
    std::vector<fixture::Point> visible;
    const char* expected;
  } cases[] = {
      {"two lines of one chain", {{1, 1}, {5, 1}, Up, {8, 6}, {12, 6}}, TwoBars},
      {"pen-ups first, last and doubled", {Up, {1, 1}, {5, 1}, Up, Up, {8, 6}, {12, 6}, Up}, TwoBars},
      {"a lone point between pen-ups", {{1, 1}, {5, 1}, Up, {8, 6}, Up, {3, 3}}, lowerBar},
      {"nothing but pen-ups", {Up, Up, Up}, blank},
  };
  for (const Case& c : cases) EXPECT_EQ(Drawn(c.visible, {}), c.expected) << c.what;
}

TEST(PenUp, HiddenChainsLiftThePenToo) {
  // Dots fall at columns 1, 4, 7 and 10 of both rows: the pattern starts afresh after the pen-up.
  EXPECT_EQ(Drawn({}, {{1, 1}, {12, 1}, Up, {1, 6}, {12, 6}}),
            "..............\n"
            "..............\n"
            ".#..#..#..#...\n"
            "..............\n"
            "..............\n"
            "..............\n"
            "..............\n"
            ".#..#..#..#...\n"
            "..............\n");
}

// -32768 alone is an ordinary, if distant, coordinate: a file that holds one draws its
// line as it always did.
TEST(PenUp, OnlyBothCoordinatesTogetherLiftThePen) {
  // The first segment runs left from x = 12 along row 7 and off the screen. Its square end adds
  // column 13, so all 14 columns are inked.
  const std::string drawn = Drawn({{12, 1}, {PenUp, 1}, {PenUp, PenUp + 1}}, {});
  EXPECT_EQ(drawn.substr(7 * (Width + 1), Width), "##############");
}

TEST(PenUp, APerspectiveMovedToItsCentreKeepsItsPenUps) {
  BlankScreen();
  // The hidden chain is two lone points. If its pen-up were lost, dots would appear to the right
  // of the lower bar and spoil the match.
  SetDrawing(1, fixture::Path(0, {{0, 1}, {4, 1}, Up, {7, 6}, {11, 6}}, {{0, 1}, Up, {11, 1}}));
  MeasureDrawing(1, 4);
  // The extents start at x = 0 and y = 1 here. A shift equal to the minimum leaves the drawing in
  // place, so x = 0 becomes 1 and y stays as it is.
  ShiftX = static_cast<int16_t>(ExtentMinX + 1);  // one unit right
  ShiftY = ExtentMinY;
  DrawDrawing(1, 4, Height - 1);
  EXPECT_EQ(Bitmap(), TwoBars);
}

TEST(PenUp, PenUpsCountInNoExtent) {
  // Scale 6 is one and a half pixels a unit, rounded away from zero: x = 1 gives 2, x = 5 gives
  // 7.5 and so 8, y = -2 gives -3.
  const struct Case {
    std::vector<fixture::Point> visible;
    int16_t minX, maxX, minY, maxY;
  } cases[] = {
      {{{1, 1}, {3, 3}, Up, {5, -2}}, 2, 8, -3, 5},
      {{Up, {7, -7}, Up}, 11, 11, -11, -11},
      {{Up, Up}, 1500, -1500, 1500, -1500},  // as a drawing of no points
  };
  ResetRunState();
  for (const Case& c : cases) {
    SetDrawing(2, fixture::Path(2, c.visible));
    MeasureDrawing(2, 6);
    EXPECT_EQ(ExtentMinX, c.minX);
    EXPECT_EQ(ExtentMaxX, c.maxX);
    EXPECT_EQ(ExtentMinY, c.minY);
    EXPECT_EQ(ExtentMaxY, c.maxY);
  }
}
