/*
 * Checks how DrawRaisedBox and DrawPressedBox look by drawing them on the headless screen and
 * reading the pixels back. Geometry is tested point by point through Pix; captions are tested by
 * comparing a whole screen from Drawn with the one Expected builds by hand. Text style, colours
 * and viewport are global state, so a test calls StartHeadless first and sets the style, where it
 * matters, before the box is drawn. A pixel nothing has drawn on reads 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

// Fixed palette indices rather than the colour roles. Ink equals the 0 of an untouched pixel, so a
// test that looks for ink outside a box needs another colour, as the 12 for the wide caption.
constexpr int Light = 15, Dark = 8, Face = 7, Ink = 0;

struct PixelCase {
  int x, y, colour;
  const char* what;
};

void ExpectPixels(const std::vector<PixelCase>& cases) {
  for (const PixelCase& c : cases) EXPECT_EQ(Pix(c.x, c.y), c.colour) << c.what << " (" << c.x << ", " << c.y << ")";
}

TEST(Boxes, RaisedBoxLightTopLeftShadowBottomRight) {
  StartHeadless("");
  // Bevels of different thickness, 3 columns and 2 rows, tell the two arguments apart: the left
  // one fills columns 100 to 102 and the face starts at 103, while the top one fills rows 100 and
  // 101 and the face starts at 102.
  DrawRaisedBox(100, 100, 160, 130, 3, 2, Light, Dark, Face, Ink, "");
  ExpectPixels({
      {130, 100, Light, "top edge"},      {130, 101, Light, "top bevel"},
      {130, 102, Face, "face below the top bevel"},
      {100, 115, Light, "left edge"},     {102, 115, Light, "left bevel"},
      {103, 115, Face, "face right of the left bevel"},
      {160, 115, Dark, "right edge"},     {158, 115, Dark, "right bevel"},
      {157, 115, Face, "face left of the right bevel"},
      {130, 130, Dark, "bottom edge"},    {130, 129, Dark, "bottom bevel"},
      {130, 128, Face, "face above the bottom bevel"},
      {130, 115, Face, "middle of the face"},
      {99, 115, 0, "outside on the left"}, {161, 115, 0, "outside on the right"},
      {130, 99, 0, "outside above"},      {130, 131, 0, "outside below"},
  });
}

// With a bevel of 1 a corner pixel belongs to two edges at once; the shadow wins where light and
// dark meet, at (160, 100) and (100, 130).
TEST(Boxes, CornerDiagonalsTopLeftLightOthersShadow) {
  StartHeadless("");
  DrawRaisedBox(100, 100, 160, 130, 1, 1, Light, Dark, Face, Ink, "");
  ExpectPixels({
      {100, 100, Light, "top-left corner"},
      {160, 100, Dark, "top-right corner"},
      {100, 130, Dark, "bottom-left corner"},
      {160, 130, Dark, "bottom-right corner"},
      {101, 101, Face, "face starts inside the bevel"},
      {159, 129, Face, "face ends inside the bevel"},
  });
}

TEST(Boxes, FlatWhenBevelIsZeroOrColoursAreEqual) {
  struct FlatCase {
    int bx, by, light, shadow, face, expected;
  };
  const FlatCase cases[] = {{0, 0, Light, Dark, Face, Face}, {1, 1, 3, 3, 3, 3}, {2, 2, 5, 5, 5, 5}};
  for (const FlatCase& c : cases) {
    StartHeadless("");
    DrawRaisedBox(50, 60, 90, 80, static_cast<int16_t>(c.bx), static_cast<int16_t>(c.by),
                  static_cast<int16_t>(c.light), static_cast<int16_t>(c.shadow),
                  static_cast<int16_t>(c.face), Ink, " ");
    // Mismatches are counted over the 41 by 21 pixels, borders included, so a failure gives one
    // message instead of hundreds.
    int wrong = 0;
    for (int y = 60; y <= 80; ++y)
      for (int x = 50; x <= 90; ++x) wrong += Pix(x, y) != c.expected;
    EXPECT_EQ(wrong, 0) << "bevel " << c.bx << " colours " << c.light << "/" << c.shadow << "/" << c.face;
    EXPECT_EQ(Pix(49, 70) + Pix(91, 70) + Pix(70, 59) + Pix(70, 81), 0);
  }
}

TEST(Boxes, ViewportIsResetToTheWholeScreenAndStaysSo) {
  StartHeadless("");
  // If the box were drawn relative to this viewport, (25, 20) would land on (225, 220); that point
  // has to stay 0.
  SetViewPort(200, 200, 300, 300, true);
  DrawRaisedBox(10, 10, 40, 30, 1, 1, Light, Dark, Face, Ink, "");
  // Drawn in screen coordinates, although the old viewport lay elsewhere.
  EXPECT_EQ(Pix(10, 10), Light);
  EXPECT_EQ(Pix(25, 20), Face);
  EXPECT_EQ(Pix(225, 220), 0);
  EXPECT_EQ(Graph.view.x1, 0);
  EXPECT_EQ(Graph.view.y1, 0);
  EXPECT_EQ(Graph.view.x2, MaxX);
  EXPECT_EQ(Graph.view.y2, MaxY);
  EXPECT_TRUE(Graph.view.clip);
}

TEST(Boxes, LeavesTextColourAndFaceFill) {
  for (const char* caption : {"", "Quit"}) {
    StartHeadless("");
    DrawRaisedBox(10, 10, 60, 30, 1, 1, Light, Dark, Face, 12, caption);
    // The ink stays the current colour even when the caption is empty, so it is set whether or not
    // text is written.
    EXPECT_EQ(GetColor(), 12) << '"' << caption << '"';
    EXPECT_EQ(Graph.fillPattern, BoxFillPattern);
    EXPECT_EQ(Graph.fillColour, Face);
    DrawPressedBox(10, 10, 60, 30, 1, 1, Dark, Light, 4, 9, caption);
    EXPECT_EQ(GetColor(), 9);
    EXPECT_EQ(Graph.fillColour, 4);
  }
}

TEST(Boxes, EmptyCaptionDrawsNoText) {
  StartHeadless("");
  DrawRaisedBox(100, 100, 160, 130, 1, 1, Light, Dark, Face, Ink, "");
  const std::vector<uint8_t> empty = Screen();
  StartHeadless("");
  DrawRaisedBox(100, 100, 160, 130, 1, 1, Light, Dark, Face, Ink, " ");
  EXPECT_EQ(Screen(), empty);
}

// The box as it should look: drawn without caption, the caption then written by hand at
// the expected place, shadow first.
std::vector<uint8_t> Expected(int font, int size, int tx, int ty, int shadowColour) {
  StartHeadless("");
  SetTextStyle(font, HorizDir, size);
  DrawRaisedBox(100, 100, 161, 131, 1, 1, Light, Dark, Face, Ink, "");
  SetColor(shadowColour);
  OutTextXY(tx + 1, ty + 1, "AB");
  SetColor(Ink);
  OutTextXY(tx, ty, "AB");
  return Screen();
}

std::vector<uint8_t> Drawn(int font, int size, bool pressed) {
  StartHeadless("");
  SetTextStyle(font, HorizDir, size);
  if (pressed) {
    DrawPressedBox(100, 100, 161, 131, 1, 1, Light, Dark, Face, Ink, "AB");
  } else {
    DrawRaisedBox(100, 100, 161, 131, 1, 1, Light, Dark, Face, Ink, "AB");
  }
  return Screen();
}

TEST(Boxes, CaptionIsCentredHalvesRoundedUp) {
  // "AB" in the 8 x 8 font is 16 x 8: (261 - 16) / 2 = 122.5 and (231 - 8) / 2 = 111.5.
  const std::vector<uint8_t> drawn = Drawn(DefaultFont, 1, false);
  ASSERT_EQ(TextWidth("AB"), 16);
  ASSERT_EQ(TextHeight("AB"), 8);
  // 122.5 becomes 123 and 111.5 becomes 112. A right edge of 160 would give 122 exactly and could
  // not tell rounding up from rounding down.
  EXPECT_EQ(drawn, Expected(DefaultFont, 1, 123, 112, ColorShadow));
}

TEST(Boxes, PressedCaptionShadowIsLight) {
  const std::vector<uint8_t> drawn = Drawn(DefaultFont, 1, true);
  EXPECT_EQ(drawn, Expected(DefaultFont, 1, 123, 112, ColorHighlight));
  EXPECT_NE(drawn, Expected(DefaultFont, 1, 123, 112, ColorShadow));
}

TEST(Boxes, SmallFontCaptionIsLiftedTwoPixels) {
  const std::vector<uint8_t> drawn = Drawn(SmallFont, 4, false);
  // TextWidth and TextHeight measure in the style in force, here the one Drawn left behind, so
  // Drawn has to run first.
  const int tx = static_cast<int>(std::lround((261 - TextWidth("AB")) / 2.0));
  const int ty = static_cast<int>(std::lround((231 - TextHeight("AB")) / 2.0));
  EXPECT_EQ(drawn, Expected(SmallFont, 4, tx, ty - 2, ColorShadow));
  EXPECT_NE(drawn, Expected(SmallFont, 4, tx, ty, ColorShadow));
}

TEST(Boxes, WideCaptionOverflowsOnBothSides) {
  StartHeadless("");
  SetTextStyle(DefaultFont, HorizDir, 1);
  // 64 pixels of text on a box 11 wide: the caption starts at (610 - 64) / 2 = 273 and its cells
  // end at 336, so both counted strips beside the box receive ink.
  DrawRaisedBox(300, 100, 310, 120, 1, 1, Light, Dark, Face, 12, "WWWWWWWW");
  int left = 0, right = 0;
  for (int y = 100; y <= 125; ++y) {
    for (int x = 260; x < 300; ++x) left += Pix(x, y) == 12;
    for (int x = 311; x < 350; ++x) right += Pix(x, y) == 12;
  }
  EXPECT_GT(left, 0);
  EXPECT_GT(right, 0);
}

}  // namespace
