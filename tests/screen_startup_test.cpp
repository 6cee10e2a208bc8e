/*
 * Checks what starting the graphics sets up for three display classes, vga, ega and other: screen
 * size, mouse cell ranges, frame positions, colour roles and palette. StartHeadless takes the
 * display's name and the results are read from global variables, so a check holds for the latest
 * start only. Two more tests cover SetColourScheme putting the run's counters back and the report
 * of a failed start, for which RunTav runs the program.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/run_state.h"
#include "levels/progression.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

struct FrameRow {
  int k, thumbLeft, thumbTop, placeLeft, placeTop;
};

TEST(GraphicsStartup, VgaGivesTheFrameTableOfTheFullScreen) {
  StartHeadless("", "vga");
  EXPECT_EQ(GraphDriver, VGA);
  EXPECT_EQ(MaxX, 639);
  EXPECT_EQ(MaxY, 479);
  // 79 and 59 agree with the last coordinate divided by 8 and rounded down: 639 / 8 = 79.875 and
  // 479 / 8 = 59.875. On the EGA screen 349 / 8 = 43.625 gives 43.
  EXPECT_EQ(MouseCellsX, 79);
  EXPECT_EQ(MouseCellsY, 59);
  // The position arrays are used from index 1. Places 1 to 4 form a row, 120 pixels apart; 5 and 6
  // stand 115 above and below place 2 and share its left edge of 227.
  const FrameRow table[] = {
      {1, 388, 35, 107, 224}, {2, 470, 35, 227, 224}, {3, 552, 35, 347, 224},
      {4, 388, 111, 467, 224}, {5, 470, 111, 227, 109}, {6, 552, 111, 227, 339},
  };
  for (const FrameRow& row : table) {
    SCOPED_TRACE(row.k);
    EXPECT_EQ(ThumbLeft[row.k], row.thumbLeft);
    EXPECT_EQ(ThumbTop[row.k], row.thumbTop);
    EXPECT_EQ(PlaceLeft[row.k], row.placeLeft);
    EXPECT_EQ(PlaceTop[row.k], row.placeTop);
  }
}

TEST(GraphicsStartup, EgaPlacesStartAboveTheScreen) {
  StartHeadless("", "ega");
  EXPECT_EQ(GraphDriver, EGA);
  EXPECT_EQ(GraphMode, EGAHi);
  EXPECT_EQ(MaxX, 639);
  EXPECT_EQ(MaxY, 349);
  EXPECT_EQ(MouseCellsX, 79);
  EXPECT_EQ(MouseCellsY, 43);
  // The top row is used as computed, even though it lies off the screen.
  EXPECT_EQ(PlaceTop[5], -21);
  // The places move with the bottom of the screen: it has 479 - 349 = 130 rows less, and 109 - 130
  // = -21. The middle row comes to 94 and the lowest place to 209.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(PlaceTop[k], -21 + 115) << k;
  EXPECT_EQ(PlaceTop[6], -21 + 230);
  EXPECT_EQ(PlaceLeft[2], 227);
}

// The mouse ranges count the cells of the screen the program has, not of an adapter.
TEST(GraphicsStartup, OtherDisplayCountsTheCellsOfItsScreen) {
  StartHeadless("", "other");
  EXPECT_NE(GraphDriver, VGA);
  EXPECT_NE(GraphDriver, EGA);
  EXPECT_EQ(MaxX, 639);
  EXPECT_EQ(MaxY, 479);
  EXPECT_EQ(MouseCellsX, 79);
  EXPECT_EQ(MouseCellsY, 59);
}

// role points to the global colour variable, so one table serves the three starts: the value is
// read again after each.
struct RoleRow {
  const char* name;
  const int16_t* role;
  int vga, ega, other;
};

// Only Panel and UsedThumbFace differ between vga and ega, 2 against 7. The other display gets
// just 0 or 15, so roles drawn on each other need opposite values, as HintText 15 on Face 0.
const RoleRow Roles[] = {
    {"Highlight", &ColorHighlight, 15, 15, 15},
    {"Text", &ColorText, 0, 0, 0},
    {"Face", &ColorFace, 7, 7, 0},
    {"Shadow", &ColorShadow, 8, 8, 0},
    {"Panel", &ColorPanel, 2, 7, 15},
    {"Marker", &ColorMarker, 14, 14, 15},
    {"Emphasis", &ColorEmphasis, 5, 5, 0},
    {"TitleBar", &ColorTitleBar, 1, 1, 0},
    {"Background", &ColorBackground, 3, 3, 15},
    {"HintText", &ColorHintText, 1, 1, 15},
    {"StatusBand", &ColorStatusBand, 7, 7, 0},
    {"Selection", &ColorSelection, 12, 12, 15},
    {"PointerOutline", &ColorPointerOutline, 0, 0, 0},
    {"PointerFill", &ColorPointerFill, 15, 15, 15},
    {"ThumbFace", &ColorThumbFace, 15, 15, 15},
    {"ThumbLines", &ColorThumbLines, 0, 0, 0},
    {"PlacedLines", &ColorPlacedLines, 0, 0, 0},
    {"PlaceFace", &ColorPlaceFace, 15, 15, 15},
    {"PlaceBorder", &ColorPlaceBorder, 15, 15, 0},
    {"PerspectiveFace", &ColorPerspectiveFace, 15, 15, 15},
    {"PerspectiveLines", &ColorPerspectiveLines, 0, 0, 0},
    {"UsedThumbFace", &ColorUsedThumbFace, 2, 7, 0},
    {"HelpText", &ColorHelpText, 0, 0, 15},
    {"PointsText", &ColorPointsText, 1, 1, 15},
    {"LevelMark", &ColorLevelMark, 1, 1, 0},
    {"InputText", &ColorInputText, 1, 1, 15},
    {"PlaceLabel", &ColorPlaceLabel, 8, 8, 0},
};

TEST(GraphicsStartup, ColourRolesFollowTheDisplayClass) {
  const char* displays[] = {"vga", "ega", "other"};
  for (int d = 0; d < 3; ++d) {
    StartHeadless("", displays[d]);
    for (const RoleRow& row : Roles) {
      const int expected = d == 0 ? row.vga : d == 1 ? row.ega : row.other;
      EXPECT_EQ(*row.role, expected) << displays[d] << " " << row.name;
    }
  }
}

TEST(GraphicsStartup, PaletteChangesOnVgaOnly) {
  struct Entry {
    int colour, r, g, b;
  };
  const Entry changed[] = {{3, 0, 116, 112}, {2, 55, 56, 56}, {5, 176, 0, 252}, {1, 0, 0, 252},
                           {7, 41, 41, 41},  {9, 0, 112, 112}, {13, 0, 112, 32}};
  StartHeadless("", "vga");
  auto expected = StandardPalette;
  // The whole palette is compared below, so entries not listed must keep their standard value. The
  // copy is patched by colour number; the order of the list does not matter.
  for (const Entry& e : changed) {
    expected[static_cast<size_t>(e.colour)] = {static_cast<uint8_t>(e.r), static_cast<uint8_t>(e.g),
                                               static_cast<uint8_t>(e.b)};
  }
  EXPECT_EQ(Graph.palette, expected);
  for (const char* display : {"ega", "other"}) {
    StartHeadless("", display);
    EXPECT_EQ(Graph.palette, StandardPalette) << display;
  }
}

TEST(GraphicsStartup, PutsTheRunBackToItsStartingValues) {
  StartHeadless("", "vga");
  // The values checked below are first moved away from their start, so one that SetColourScheme
  // left alone would show. Calling it in the middle of a run therefore loses the points, the
  // finished objects and the level.
  ScoreOpen = LevelFileOpen = true;
  WrongStreak = 4;
  Perspective = 8;
  BoxFillPattern = 0;
  DoneObjects[2] = {3, 5};
  DoneCount = 2;
  LevelRight = LevelWrong = TotalRight = TotalWrong = 7;
  LevelStartPoints = Level = LevelObjects = TotalObjects = 3;
  LevelStartMinutes = ObjectWeightSum = 1.5;
  SetColourScheme();
  EXPECT_FALSE(ScoreOpen);
  EXPECT_FALSE(LevelFileOpen);
  EXPECT_EQ(WrongStreak, 0);
  EXPECT_EQ(Perspective, 1);
  EXPECT_EQ(BoxFillPattern, SolidFill);
  EXPECT_TRUE(DoneObjects[2].empty());
  EXPECT_EQ(DoneCount, 0);
  EXPECT_EQ(LevelRight + LevelWrong + TotalRight + TotalWrong, 0);
  EXPECT_EQ(LevelStartPoints + Level + LevelObjects + TotalObjects, 0);
  EXPECT_EQ(LevelStartMinutes, 0.0);
  EXPECT_EQ(ObjectWeightSum, 0.0);
}

TEST(GraphicsStartup, FailureIsReportedOnStandardOutputWithExitCodeOne) {
  const std::string folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  const int code = RunTav(folder, "", {}, {{"TAV_NODISPLAY", "1"}});
  EXPECT_EQ(code, 1);
  const std::string out = ReadWholeFile(folder + "/stdout.txt");
  // regex_match has to cover the whole output: one line, ending in a number other than 0, such as
  // -1 or 12, with nothing before or after it.
  EXPECT_TRUE(std::regex_match(out, std::regex(Utf8(Cp("erreur graphique n°")) + "-?[1-9][0-9]*\n")))
      << out;
}

}  // namespace
