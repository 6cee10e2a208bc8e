/*
 * These tests draw level objects on a headless screen and judge the result by its pixels. The
 * screen is first filled with one otherwise unused colour, so counting what differs from it
 * measures how much was drawn and where. An object reaches the global ObjectRecord in two ways:
 * decoded straight into it, which keeps the stored order of its drawings, or read through a level
 * file by ShowObject, which shuffles the six views. The drawing calls then take their input from
 * that record and from globals such as Perspective, and leave ShiftX, ShiftY and the viewport
 * behind for the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "fixtures/objects/level_fixture.h"
#include "objects/level_file.h"
#include "objects/object_frames.h"
#include "objects/view_drawing.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/surface/surface.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

// No colour role uses it, so whatever is not this colour was drawn by the test.
constexpr uint8_t Paper = 9;

// The fill writes to the pixel buffer directly, so neither viewport nor drawing colour matters,
// and it comes last so that it covers whatever start-up left on the screen.
void StartOnPaper() {
  StartHeadless("");
  std::fill(Graph.pixels.begin(), Graph.pixels.end(), Paper);
}

// Goes round the level file and its shuffle: entry i of the fixture object is sure to become
// drawing i + 1. Tests that name a fixed thumbnail depend on that.
void UseObject(const fixture::Object& object) {
  DecodeObjectRecord(fixture::RecordBytes(object).data(), ObjectRecord);
}

// Returns nothing because ASSERT_TRUE needs a void function. A failed assertion leaves this helper
// but not the calling test, and LevelFileOpen then stays as it was.
void OpenLevelOf(const std::vector<fixture::Object>& objects) {
  const std::string path = TempFolder() + "/TAV1.NBR";
  fixture::WriteFile(path, fixture::FileBytes(objects));
  ASSERT_TRUE(RecordFileOpen(LevelFile, path));
  LevelFileOpen = true;
}

// A closed rectangle outline from (0, 0) to (w, h) in drawing units.
fixture::Drawing Box(int16_t code, int16_t w, int16_t h) {
  // The first corner is given again as the fifth point, since a path is not closed on its own.
  return fixture::Path(code, {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}});
}

// Both corners are included and are screen coordinates, whatever the viewport is.
int CountOf(int colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += PixelAt(x, y) == colour;
  return count;
}

// The area includes both corners, hence the + 1 on each side: (8, 35) to (176, 201) is 169 x 167
// pixels.
int Drawn(int x1, int y1, int x2, int y2) {
  return (x2 - x1 + 1) * (y2 - y1 + 1) - CountOf(Paper, x1, y1, x2, y2);
}

// Holds for a 640 x 480 screen and a rectangle lying wholly on it. The EGA case further down
// counts up to MaxX and MaxY instead.
int DrawnOutside(int x1, int y1, int x2, int y2) {
  return Drawn(0, 0, 639, 479) - Drawn(x1, y1, x2, y2);
}

// Pixels are listed row by row, so two areas of the same size are equal when they match pixel for
// pixel.
std::vector<uint8_t> Area(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(static_cast<uint8_t>(PixelAt(x, y)));
  return out;
}

}  // namespace

// Two failures are tried in turn: first no level is open, then object 1 is asked of a file that
// holds object 0 alone. The one comparison at the end covers both.
TEST(ObjectFrames, ShowObjectDrawsNothingWhenTheRecordCannotBeRead) {
  StartOnPaper();
  const std::vector<uint8_t> before = Screen();
  EXPECT_FALSE(ShowObject());
  OpenLevelOf({fixture::StepBlock()});
  ObjectNumber = 1;
  EXPECT_FALSE(ShowObject());
  EXPECT_EQ(Screen(), before);
}

// The codes are taken from the record after the shuffle, so the checks hold for whatever order the
// seed gives. Thumbnail k shows drawing k + 1, because drawing 1 is a perspective.
TEST(ObjectFrames, ShowObjectPutsTheFirstPerspectiveAndEachViewInItsThumbnail) {
  StartOnPaper();
  OpenLevelOf({fixture::Strokes()});
  RandomSeed(11);
  ASSERT_TRUE(ShowObject());
  for (int k = 1; k <= 6; ++k) {
    // The stroke of code c is 10c units long at Y = 0, centred on row ThumbTop + 74 - 37.
    const int c = ObjectRecord.drawing[k + 1].viewCode;
    // At scale 4 a unit is one pixel, so the stroke leaves (80 - 10c) / 2 = 40 - 5c pixels on
    // either side. Code 2 runs from 30 to 50 within its thumbnail.
    const int left = ThumbLeft[k] + 40 - 5 * c, right = ThumbLeft[k] + 40 + 5 * c, row = ThumbTop[k] + 37;
    EXPECT_EQ(PixelAt(left, row), ColorThumbLines) << k;
    EXPECT_EQ(PixelAt(right, row), ColorThumbLines) << k;
    EXPECT_EQ(Drawn(ThumbLeft[k], ThumbTop[k], ThumbLeft[k] + 80, ThumbTop[k] + 74),
              Drawn(left - 2, row - 2, right + 2, row + 2))
        << "thumbnail " << k << " holds drawing " << k + 1 << " and nothing else";
  }
  // Drawing 1, a stroke 5 units long, centred at scale 2; drawing 8 stands upright.
  EXPECT_EQ(PixelAt(88, 117), ColorPerspectiveLines);
  // At scale 2 the stroke is 10 pixels long and leaves (168 - 10) / 2 = 79. Moving by whole units
  // turns that into 40 units, or 80 pixels, so it runs from 8 + 80 = 88 to 98. The height gives
  // 83, then 42 units, and the row 35 + 166 - 84 = 117.
  EXPECT_EQ(PixelAt(98, 117), ColorPerspectiveLines);
  // The smaller rectangle is the stroke with two pixels of room for its thickness; equal counts
  // mean the rest of the frame is still paper.
  EXPECT_EQ(Drawn(8, 35, 176, 201), Drawn(86, 115, 100, 119));
  EXPECT_EQ(DrawnOutside(8, 35, 639, 201), 0);
}

// Each case draws one box and checks the shift left in ShiftX and ShiftY, then where the corners
// land, then the viewport. The shift is (frame - scaled size) / 2. A place view of 72 x 60
// measures 108 x 90 pixels, which gives 1 and 7.5, the latter rounded to 8. A box larger than its
// frame gives a negative shift.
TEST(ObjectFrames, DrawingsAreCentredInTheirFramesRoundingHalvesUp) {
  enum Frame { Thumbnail, Place, Perspective1 };
  const struct Case {
    const char* what;
    Frame frame;
    int16_t w, h;  // drawing units
    int16_t shiftX, shiftY;
  } cases[] = {
      {"thumbnail, as wide and high as the frame", Thumbnail, 80, 74, 0, 0},
      {"thumbnail, one unit narrower and lower", Thumbnail, 79, 73, 1, 1},
      {"thumbnail, small", Thumbnail, 20, 10, 30, 32},
      {"thumbnail, wider and higher", Thumbnail, 120, 100, -20, -13},
      {"place, as wide as the frame", Place, 73, 70, 0, 0},  // 109.5 rounds to 110
      {"place, narrower", Place, 72, 60, 1, 8},
      {"place, larger", Place, 100, 90, -20, -15},
      {"perspective, as wide and high as the frame", Perspective1, 84, 83, 0, 0},
      {"perspective, one unit narrower", Perspective1, 83, 82, 1, 1},
  };
  for (const Case& c : cases) {
    StartOnPaper();
    fixture::Object object = fixture::Strokes();
    // A perspective is tested as drawing 1 and a view as drawing 4, whose thumbnail is number 3.
    object[c.frame == Perspective1 ? 0 : 3] = Box(c.frame == Perspective1 ? 0 : 4, c.w, c.h);
    UseObject(object);
    // The scale counts quarters of a pixel per drawing unit: 4 is 1 pixel, 6 is 1.5 and 8 is 2.
    int left = 0, top = 0, width = 0, height = 0, scale = 0;
    if (c.frame == Thumbnail) {
      MarkThumbnailUsed(4);
      left = ThumbLeft[3], top = ThumbTop[3], width = 80, height = 74, scale = 4;
    } else if (c.frame == Place) {
      DrawPlacedView(4, 347, 224);
      left = 347, top = 224, width = 110, height = 105, scale = 6;
    } else {
      Perspective = 1;
      RedrawPerspective();
      left = 8, top = 35, width = 168, height = 166, scale = 8;
    }
    EXPECT_EQ(ShiftX, c.shiftX) << c.what;
    EXPECT_EQ(ShiftY, c.shiftY) << c.what;
    // Where the lower left and upper right corners must land. A perspective is moved in
    // whole drawing units, so its shift is rounded once more at scale 2.
    const auto moved = [&](int shift) {
      // A shift of 1 becomes 0.5 units, which lround takes up to 1 unit, so the box moves by 2
      // pixels.
      return c.frame == Perspective1 ? 2 * static_cast<int>(std::lround(shift / 2.0)) : shift;
    };
    // Drawing units run upwards and screen rows downwards, so the vertical shift is taken off the
    // bottom of the frame.
    const int x0 = left + moved(c.shiftX), y0 = top + height - moved(c.shiftY);
    const int x1 = x0 + static_cast<int>(std::lround(c.w * scale / 4.0));
    const int y1 = y0 - static_cast<int>(std::lround(c.h * scale / 4.0));
    // In a thumbnail the light copy, one pixel lower right, lies over the dark one.
    const int ink = c.frame == Place ? ColorPlacedLines : c.frame == Thumbnail ? ColorHighlight : ColorPerspectiveLines;
    const int d = c.frame == Thumbnail ? 1 : 0;
    // With a negative shift the box reaches past its frame and a corner may be cut off, so corners
    // are looked for when the box fits.
    if (c.shiftX >= 0 && c.shiftY >= 0) {
      EXPECT_EQ(PixelAt(x0 + d, y0 + d), ink) << c.what << ": lower left corner";
      EXPECT_EQ(PixelAt(x1 + d, y1 + d), ink) << c.what << ": upper right corner";
      // Three pixels beyond a corner is clear of the thick line, which shows that the box ends
      // there and is not merely crossing that point.
      EXPECT_NE(PixelAt(x0 + d, y0 + d + 3), ink) << c.what;
      EXPECT_NE(PixelAt(x1 + d + 3, y1 + d), ink) << c.what;
    }
    if (c.frame != Perspective1) {
      // The right and lower limits stay at the frame's edges even though the viewport's corner
      // moves with the shift. A thumbnail has one pixel more, for its light copy.
      EXPECT_EQ(Graph.view.x2, left + width + (c.frame == Thumbnail)) << c.what;
      EXPECT_EQ(Graph.view.y2, top + height + (c.frame == Thumbnail)) << c.what;
      EXPECT_TRUE(Graph.view.clip);
    }
  }
}

TEST(ObjectFrames, AViewLargerThanItsFrameIsCutAtTheFramesRightAndBottomEdges) {
  StartOnPaper();
  fixture::Object object = fixture::Strokes();
  object[2] = Box(3, 100, 90);   // 150 x 135 in a place frame, 100 x 90 in a thumbnail
  object[3] = Box(4, 120, 100);  // 180 x 150 in a place frame
  UseObject(object);
  DrawPlacedView(3, 107, 224);
  // The view is 150 pixels wide in a frame of 110, so its left side stands 20 pixels before the
  // frame.
  EXPECT_EQ(DrawnOutside(107 - 20, 0, 107 + 110, 224 + 105), 0);
  EXPECT_GT(CountOf(ColorPlacedLines, 107 - 20, 224, 107 - 18, 224 + 105), 50) << "the left side is kept";
  // The right side would stand at 87 + 150 = 237, past the frame's edge at 217.
  EXPECT_EQ(CountOf(ColorPlacedLines, 107 + 110, 224, 107 + 110, 224 + 105), 0)
      << "the right side lies beyond the frame";
  DrawPlacedView(4, 467, 224);
  // The first view is still on the screen, so the allowed area starts at its left side, 87, and
  // ends at the second frame's right edge.
  EXPECT_EQ(DrawnOutside(87, 0, 467 + 110, 224 + 105), 0);
  // In a thumbnail the light copy lies one pixel lower right, and its viewport with it.
  MarkThumbnailUsed(3);
  EXPECT_GT(Drawn(ThumbLeft[2], ThumbTop[2], ThumbLeft[2] + 81, ThumbTop[2] + 75), 0);
  // Both checks stop at row 223 because the place frames, already drawn in, begin at row 224.
  EXPECT_EQ(Drawn(ThumbLeft[2] + 82, 0, 639, 223), 0);
  EXPECT_EQ(Drawn(0, ThumbTop[2] + 76, 639, 223), 0);
}

TEST(ObjectFrames, AViewIsDrawnInItsFrameWhereverItsViewportCornerLies) {
  // The corner of a frame's viewport is the drawing origin, which may lie off the screen,
  // where the graphics layer lets no viewport start; the view must still land in its own
  // frame, and never in the frame drawn before.
  const struct Case {
    const char* what;
    const char* display;
    int16_t x0, y0;  // lower left corner of the view, drawing units
    bool place;
    bool shown;
  } cases[] = {
      {"centred on the origin upwards, top row of thumbnails", "vga", 0, -20, false, true},
      {"far right of the origin", "vga", 1000, 0, false, true},
      {"place frame partly above the EGA screen", "ega", 0, 0, true, true},
      {"wholly above the frame height, so cut whole", "vga", 0, 300, false, false},
  };
  for (const Case& c : cases) {
    // The screen is started afresh for each case, as the display may change and with it the number
    // of rows.
    StartHeadless("", c.display);
    std::fill(Graph.pixels.begin(), Graph.pixels.end(), Paper);
    fixture::Object object = fixture::Strokes();
    const auto x1 = static_cast<int16_t>(c.x0 + 40), y1 = static_cast<int16_t>(c.y0 + 40);
    object[2] = fixture::Path(3, {{c.x0, c.y0}, {x1, c.y0}, {x1, y1}, {c.x0, y1}, {c.x0, c.y0}});
    UseObject(object);
    RedrawPerspective();  // leaves a viewport of its own behind
    // The perspective is already on the screen. Its pixels are counted here so that they can be
    // taken off the total later.
    const int before = Drawn(0, 0, MaxX, MaxY);
    if (c.place) {
      DrawPlacedView(3, PlaceLeft[5], PlaceTop[5]);
      // The 40 units are 60 pixels at 1.5, leaving 25 at the sides and 22.5, rounded to 23, below.
      const int left = PlaceLeft[5] + 25, bottom = PlaceTop[5] + 105 - 23;  // 60 x 60 centred
      EXPECT_EQ(PixelAt(left, bottom), ColorPlacedLines) << c.what;
      EXPECT_EQ(PixelAt(left + 60, bottom - 60), ColorPlacedLines) << c.what;
      // What was drawn inside the frame must equal what was added to the whole screen, so nothing
      // landed elsewhere. The count starts at row 0 because this frame may begin above the screen.
      EXPECT_EQ(Drawn(PlaceLeft[5], 0, PlaceLeft[5] + 110, PlaceTop[5] + 105), Drawn(0, 0, MaxX, MaxY) - before)
          << c.what;
    } else {
      MarkThumbnailUsed(3);
      const int left = ThumbLeft[2] + 20, bottom = ThumbTop[2] + 74 - 17;  // 40 x 40 centred
      // The thick dark line reaches one row above the square, where the light copy does not cover
      // it. Comparing with c.shown also demands that the colour is missing when the view is cut
      // away.
      EXPECT_EQ(PixelAt(left, bottom - 41) == ColorFace, c.shown) << c.what;
      EXPECT_EQ(PixelAt(left + 41, bottom + 1) == ColorHighlight, c.shown) << c.what;
      EXPECT_EQ(Drawn(ThumbLeft[2], ThumbTop[2], ThumbLeft[2] + 81, ThumbTop[2] + 75), Drawn(0, 0, MaxX, MaxY) - before)
          << c.what;
    }
  }
}

TEST(ObjectFrames, APlacedViewGoesOverWhatTheFrameHoldsWithoutErasingIt) {
  StartOnPaper();
  UseObject(fixture::StepBlock());
  // This spot lies inside the frame but off the lines of the view, so it changes only if the frame
  // is erased first.
  PutPixel(227 + 2, 224 + 2, 12);
  DrawPlacedView(ViewFace, 227, 224);
  EXPECT_EQ(PixelAt(229, 226), 12);
  // The front view, 90 x 60 at 1.5, is centred: ShiftX 10, ShiftY 23 (22.5 rounded up).
  EXPECT_EQ(PixelAt(237, 224 + 82), ColorPlacedLines);
  // Halfway along the upper side: the lower side is at 224 + 105 - 23, that is 224 + 82, and the
  // upper one 60 pixels above it.
  EXPECT_EQ(PixelAt(237 + 45, 224 + 22), ColorPlacedLines);
  EXPECT_EQ(DrawnOutside(227, 224, 337, 329), 0);
}

TEST(ObjectFrames, MarkThumbnailUsedEngravesTheRightThumbnailWhereverTheShuffleLeftIt) {
  StartOnPaper();
  OpenLevelOf({fixture::StepBlock()});
  RandomSeed(42);
  ASSERT_TRUE(ShowObject());
  std::vector<int> marked;
  // The codes are marked out of order and the marks add up, so each round also shows that earlier
  // ones survive.
  for (int16_t code : {int16_t{7}, int16_t{2}, int16_t{5}, int16_t{3}, int16_t{6}, int16_t{4}}) {
    // The shuffle may have put the view anywhere from drawing 2 to 7; one less gives its
    // thumbnail.
    const int slot = FindDrawing(code) - 1;
    MarkThumbnailUsed(code);
    marked.push_back(slot);
    const int x = ThumbLeft[slot], y = ThumbTop[slot];
    EXPECT_EQ(PixelAt(x, y), ColorShadow) << "sunken: dark upper left edge";
    EXPECT_EQ(PixelAt(x + 80, y + 74), ColorHighlight) << "light lower right edge";
    EXPECT_EQ(PixelAt(x + 3, y + 3), ColorUsedThumbFace);
    EXPECT_GT(CountOf(ColorFace, x, y, x + 80, y + 74), 50) << "dark copy of the view";
    EXPECT_GT(CountOf(ColorHighlight, x + 2, y + 2, x + 78, y + 72), 50) << "light copy of the view";
    EXPECT_EQ(CountOf(ColorThumbLines, x, y, x + 80, y + 74), 0) << "the old picture is gone";
    // Thumbnails not yet marked must keep their old face, so marking one must not touch its
    // neighbours.
    for (int k = 1; k <= 6; ++k) {
      const bool done = std::find(marked.begin(), marked.end(), k) != marked.end();
      EXPECT_EQ(PixelAt(ThumbLeft[k] + 3, ThumbTop[k] + 3) == ColorUsedThumbFace, done) << k;
    }
  }
}

// A search by code can also end at a perspective, which has no thumbnail and no place among the
// views. Code 5 does so here, as drawing 1 carries it and drawing 5 no longer does.
TEST(ObjectFrames, ACodeThatNoViewCarriesDrawsNothing) {
  StartOnPaper();
  fixture::Object object = fixture::StepBlock();
  object[0].viewCode = 5;  // a perspective carrying a view code, and no view carrying it
  object[4].viewCode = 9;
  UseObject(object);
  const std::vector<uint8_t> before = Screen();
  for (int16_t code : {int16_t{5}, int16_t{0}, int16_t{1}, int16_t{8}, int16_t{-7}}) {
    DrawPlacedView(code, 227, 224);
    MarkThumbnailUsed(code);
  }
  EXPECT_EQ(Screen(), before);
}

TEST(ObjectFrames, RedrawPerspectiveShowsTheChosenPerspectiveOnAnErasedFace) {
  StartOnPaper();
  OpenLevelOf({fixture::StepBlock()});
  ASSERT_TRUE(ShowObject());
  // Two pixels are left out on each side, so the border does not enter the comparison.
  const std::vector<uint8_t> first = Area(10, 37, 174, 199);
  // ShowObject leaves a smaller viewport behind; with the whole screen set again, the pixels below
  // land at screen coordinates.
  SetViewPort(0, 0, 639, 479, true);
  // Colours the upper and lower border rows, 169 pixels each, so that a redraw reaching too far
  // would wipe some of them out.
  for (int x = 8; x <= 176; ++x) PutPixel(x, 35, 12), PutPixel(x, 201, 12);
  Perspective = 8;
  RedrawPerspective();
  EXPECT_NE(Area(10, 37, 174, 199), first);
  // Face and line pixels together must fill the 165 x 163 interior, leaving neither paper nor
  // remains of the former picture.
  EXPECT_EQ(CountOf(ColorPerspectiveFace, 10, 37, 174, 199) + CountOf(ColorPerspectiveLines, 10, 37, 174, 199),
            165 * 163)
      << "the paper under the frame is covered";
  EXPECT_EQ(CountOf(12, 8, 35, 176, 35) + CountOf(12, 8, 201, 176, 201), 2 * 169) << "the border is left";
  // Drawing 8 recedes down and to the left: its hidden lines are dotted inside the outline.
  EXPECT_GT(CountOf(ColorPerspectiveLines, 10, 37, 174, 199), 300);
  Perspective = 1;
  RedrawPerspective();
  std::vector<uint8_t> again = Area(10, 37, 174, 199);
  // ShowObject drew on bare paper and RedrawPerspective on a filled face. Turning the face colour
  // into paper in both copies leaves just the lines to compare.
  std::replace(again.begin(), again.end(), static_cast<uint8_t>(ColorPerspectiveFace), Paper);
  std::vector<uint8_t> expected = first;
  std::replace(expected.begin(), expected.end(), static_cast<uint8_t>(ColorPerspectiveFace), Paper);
  EXPECT_EQ(again, expected);
}
