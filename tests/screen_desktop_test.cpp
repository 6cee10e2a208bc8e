/*
 * Checks what DrawDesktop leaves on the screen and in ScoreUnder, and what ShowHint does to the
 * hint field. A test starts the headless screen, draws the desktop, and then compares single
 * pixels, counts of one colour in a rectangle, or whole snapshots. ScoreUnder is the saved image
 * of the score area: it exists once DrawDesktop has run, PutImage can restore the area from it,
 * and ResetDesktopState gives it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_state.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "platform/surface/surface.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

// colour points to the role rather than holding its value, so it is read at the comparison, after
// StartHeadless has set it.
struct PixelCase {
  int x, y;
  const int16_t* colour;
  const char* what;
};

TEST(Desktop, BandsAndFieldsInTheirColours) {
  StartHeadless("");
  DrawDesktop();
  SaveShot("desktop");
  const PixelCase cases[] = {
      {320, 200, &ColorBackground, "background"},
      {0, 200, &ColorShadow, "outline of the desktop"},
      {320, 0, &ColorHighlight, "top edge of the top band"},
      {320, 12, &ColorPanel, "top band"},
      {320, 27, &ColorHighlight, "light line under the top band"},
      {320, 28, &ColorShadow, "dark line under the top band"},
      {320, 29, &ColorBackground, "background under the top band"},
      {320, 448, &ColorBackground, "background above the bottom band"},
      {320, 449, &ColorShadow, "dark line over the bottom band"},
      {320, 450, &ColorHighlight, "light line over the bottom band"},
      {490, 465, &ColorStatusBand, "bottom band"},
      {500, 470, &ColorShadow, "left edge of the points field"},
      {630, 470, &ColorHighlight, "right edge of the points field"},
      {570, 470, &ColorFace, "points field"},
      {505, 461, &ColorHighlight, "top edge of the score button"},
      {505, 477, &ColorShadow, "bottom edge of the score button"},
      {5, 470, &ColorShadow, "left edge of the hint field"},
      {479, 470, &ColorHighlight, "right edge of the hint field"},
      {240, 468, &ColorFace, "empty hint field"},
  };
  for (const PixelCase& c : cases) EXPECT_EQ(Pix(c.x, c.y), *c.colour) << c.what;
}

TEST(Desktop, ScoreButtonShowsItsQuestionMark) {
  StartHeadless("");
  DrawDesktop();
  int marks = 0;
  for (int y = 462; y <= 476; ++y)
    for (int x = 502; x <= 508; ++x) marks += Pix(x, y) == ColorShadow;
  EXPECT_GT(marks, 4);
}

TEST(Desktop, ScoreUnderHoldsThePlainDesktopOfTheScoreArea) {
  StartHeadless("");
  DrawDesktop();
  const std::vector<uint8_t> desktop = Screen();
  ASSERT_NE(ScoreUnder, nullptr);
  EXPECT_EQ(ScoreUnderSize, ImageSize(475, 360, 626, 462));
  EXPECT_EQ(LiveImageBlocks(), 1);
  // Above the bottom band the block is background only: no box in it.
  const int width = 626 - 475 + 1;
  // The pixels follow a 4-byte header, one byte each, row by row, 152 to a row. Only rows 360 to
  // 448 are compared, because the bottom band starts with its dark line at 449 and the block goes
  // on to 462.
  int other = 0;
  for (int row = 0; row < 449 - 360; ++row)
    for (int col = 0; col < width; ++col) other += ScoreUnder[4 + row * width + col] != ColorBackground;
  EXPECT_EQ(other, 0);
  // Putting it back hides whatever was shown there.
  DrawRaisedBox(475, 360, 626, 462, 2, 2, ColorHighlight, ColorShadow, ColorPanel, ColorText, "Score");
  PutImage(475, 360, ScoreUnder, CopyPut);
  EXPECT_EQ(Screen(), desktop);
}

TEST(Desktop, ResetGivesBackTheScoreBlock) {
  StartHeadless("");
  DrawDesktop();
  ResetDesktopState();
  // Both are checked: a null pointer alone would not show that the block was released.
  EXPECT_EQ(ScoreUnder, nullptr);
  EXPECT_EQ(LiveImageBlocks(), 0);
}

// Takes in the left and right edges of the field, columns 5 and 479, so that a clearing which
// damages them shows as well.
std::vector<uint8_t> HintField() {
  std::vector<uint8_t> field;
  for (int y = 460; y <= 477; ++y)
    for (int x = 5; x <= 479; ++x) field.push_back(static_cast<uint8_t>(Pix(x, y)));
  return field;
}

TEST(Desktop, HintIsWrittenInItsColourAndClearedByEmptyOrBlankText) {
  StartHeadless("");
  DrawDesktop();
  const std::vector<uint8_t> empty = HintField();
  for (const std::string& clearing : {std::string(), std::string(14, ' ')}) {
    // Written again for each clearing text, since the one before has emptied the field.
    ShowHint(Cp("Choisis un niveau (ordre croissant de difficulté)."));
    const std::vector<uint8_t> written = HintField();
    EXPECT_NE(written, empty);
    int ink = 0;
    for (uint8_t p : written) ink += p == ColorHintText;
    EXPECT_GT(ink, 20);
    ShowHint(clearing);
    EXPECT_EQ(HintField(), empty) << clearing.size() << " blanks";
  }
}

TEST(Desktop, HintLeavesTheSmallFontAndWholeScreenViewport) {
  StartHeadless("");
  DrawDesktop();
  // Drawn relative to this clipped viewport, the hint could not reach rows 462 to 476, where its
  // ink is looked for below.
  SetViewPort(100, 100, 200, 200, true);
  SetTextStyle(DefaultFont, HorizDir, 2);
  ShowHint("Bonjour");
  TextSettingsType settings{};
  GetTextSettings(settings);
  EXPECT_EQ(settings.font, SmallFont);
  EXPECT_EQ(settings.charSize, 4);
  EXPECT_EQ(Graph.view.x2, MaxX);
  int ink = 0;
  for (int y = 462; y <= 476; ++y)
    for (int x = 10; x <= 60; ++x) ink += Pix(x, y) == ColorHintText;
  EXPECT_GT(ink, 0);
}

TEST(Desktop, LongHintRunsPastTheField) {
  StartHeadless("");
  DrawDesktop();
  ShowHint(std::string(120, 'W'));
  // Columns 481 to 498 are the gap between the hint field, which ends at 479, and the points
  // field, which starts at 500; hint ink there is text that overflowed.
  int beyond = 0;
  for (int y = 462; y <= 476; ++y)
    for (int x = 481; x <= 498; ++x) beyond += Pix(x, y) == ColorHintText;
  EXPECT_GT(beyond, 0);
}

}  // namespace
