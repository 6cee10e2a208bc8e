#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/pointer_input.h"
#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "levels/level_list.h"
#include "levels/progression.h"
#include "objects/level_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "pupil/introduction.h"
#include "pupil/results_log.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/folder_test.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/level_shots.h"

namespace {

// The OK button of a box at (215, 155), hit through the driver's 8-pixel cells.
const char* const ClickReadErrorOk = "click 320 252\n";
// Row 3 and the button itself on the VGA screen: cells (11, 10) and (11, 1) reach the
// pixels (88, 81) and (88, 8).
const char* const ClickRowThree = "click 90 84\n";
const char* const ClickButton = "click 90 12\n";

struct Target {
  int16_t x;
  int16_t y;
};

// The cell whose pixel, under the given scale, is exactly the target; -1 when none is.
int CellFor(int target, int maxPixel, int cells, int lastCell) {
  for (int cell = 0; cell <= lastCell; ++cell) {
    if (static_cast<int>(std::trunc(cell * (static_cast<double>(maxPixel) / cells))) == target) return cell;
  }
  return -1;
}

// No display's mouse cells land on every pixel the list's edges need (the top edge of
// the button, y = 2, is reached by none), so the tests give the driver a finer scale,
// found here, under which every target is the pixel of some cell.
struct ExactClicks {
  std::string script;
  int16_t cellsX = 0;
  int16_t cellsY = 0;
};

int ScaleFor(const std::vector<int>& targets, int maxPixel, int firstScale, int lastCell) {
  for (int cells = firstScale; cells <= maxPixel; ++cells) {
    bool all = true;
    for (int t : targets) all = all && CellFor(t, maxPixel, cells, lastCell) >= 0;
    if (all) return cells;
  }
  return 0;
}

ExactClicks ClicksAt(const std::vector<Target>& points) {
  std::vector<int> xs, ys;
  for (const Target& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  ExactClicks clicks;
  clicks.cellsX = static_cast<int16_t>(ScaleFor(xs, 639, 79, 79));
  clicks.cellsY = static_cast<int16_t>(ScaleFor(ys, 479, 59, 59));
  for (const Target& p : points) {
    clicks.script += "click " + std::to_string(8 * CellFor(p.x, 639, clicks.cellsX, 79)) + " " +
                     std::to_string(8 * CellFor(p.y, 479, clicks.cellsY, 59)) + "\n";
  }
  return clicks;
}

// The button and the list under it.
std::vector<int> ListArea() {
  std::vector<int> pixels;
  for (int y = 2; y <= 123; ++y)
    for (int x = 43; x <= 133; ++x) pixels.push_back(Pix(x, y));
  return pixels;
}

std::vector<int> BannerArea() {
  std::vector<int> pixels;
  for (int y = 14; y <= 24; ++y)
    for (int x = 400; x <= 475; ++x) pixels.push_back(Pix(x, y));
  return pixels;
}

class LevelList : public FolderTest {
 protected:

  void Start(const std::string& script, bool mouse = true, const char* display = "vga") {
    StartHeadless(script, display);
    ScriptSetShotFolder(LevelShotFolder());
    MouseMode = mouse;
    DrawDesktop();
    DrawLevelButton();
  }

  // As if level 2 had been chosen earlier and its first object given.
  void InLevelTwo() {
    ASSERT_TRUE(OpenLevelFile("TAV2.NBR", 2));
    Level = 2;
    LevelCaption = LevelCaptionFor(2);
    DrawLevelBanner(LevelCaption);
    NextObject();
  }

};

TEST(LevelListNames, FileNamesAndCaptions) {
  EXPECT_EQ(LevelFileName(1), "TAV1.NBR");
  EXPECT_EQ(LevelFileName(4), "TAV4.NBR");
  EXPECT_EQ(LevelCaptionFor(3), "Niveau 3");
}

// The finer scale really delivers the exact pixels the click rules are written for.
TEST_F(LevelList, ScaledCellsReachTheEdgePixels) {
  const std::vector<Target> targets{{88, 2}, {88, 122}, {43, 40}, {133, 26}};
  const ExactClicks clicks = ClicksAt(targets);
  ASSERT_GT(clicks.cellsX, 0);
  ASSERT_GT(clicks.cellsY, 0);
  Start(clicks.script);
  MouseCellsX = clicks.cellsX;
  MouseCellsY = clicks.cellsY;
  for (const Target& t : targets) {
    int16_t x = 0, y = 0;
    WaitMouseClick(x, y);
    WaitRelease();
    EXPECT_EQ(x, t.x);
    EXPECT_EQ(y, t.y);
  }
}

struct ClickCase {
  const char* what;
  std::vector<Target> points;
  bool chosen;
  int16_t level;
};

TEST_F(LevelList, ClickRules) {
  const ClickCase cases[] = {
      {"top edge of the button: closed, but the next point in the column still ends it", {{88, 2}, {88, 40}}, false, 2},
      {"top edge twice, then the button", {{88, 2}, {88, 2}, {88, 14}}, false, 2},
      {"the button's face", {{88, 14}}, false, 2},
      {"the button's bottom edge", {{88, 26}}, false, 2},
      {"bottom edge of row 4 ignored", {{88, 122}, {88, 40}}, true, 1},
      {"outside the column and above the button ignored", {{43, 40}, {133, 40}, {88, 0}, {88, 40}}, true, 1},
      {"far outside ignored", {{300, 60}, {88, 99}}, true, 4},
      {"row 1, top", {{88, 27}}, true, 1},
      {"row 1, bottom edge", {{88, 50}}, true, 1},
      {"row 2, top", {{88, 51}}, true, 2},
      {"row 2, bottom edge", {{88, 74}}, true, 2},
      {"row 3, top", {{88, 75}}, true, 3},
      {"row 3, bottom edge", {{88, 98}}, true, 3},
      {"row 4, top", {{88, 99}}, true, 4},
      {"row 4, last row that counts", {{88, 121}}, true, 4},
      {"row 1 near its ends", {{44, 40}}, true, 1},
      {"row 1 near its other end", {{132, 40}}, true, 1},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFixtureLevels(3, 3, 3, 3);
    const ExactClicks clicks = ClicksAt(c.points);
    ASSERT_GT(clicks.cellsX, 0);
    ASSERT_GT(clicks.cellsY, 0);
    Start(clicks.script);
    InLevelTwo();
    MouseCellsX = clicks.cellsX;
    MouseCellsY = clicks.cellsY;
    const std::vector<int> before = ListArea();
    const int blocks = LiveImageBlocks();

    EXPECT_EQ(ChooseLevel(), c.chosen);
    // Every point was taken: the loop went on until the last one.
    EXPECT_EQ(PointerX, c.points.back().x);
    EXPECT_EQ(PointerY, c.points.back().y);
    EXPECT_EQ(Level, c.level);
    EXPECT_EQ(LevelFile.name, LevelFileName(c.level));
    EXPECT_EQ(LiveImageBlocks(), blocks);
    EXPECT_EQ(ListArea(), before) << "the list is put back and the button raised";
    if (c.chosen) {
      EXPECT_EQ(LevelLine.substr(0, 9), " Niveau 2");
      EXPECT_EQ(DoneCount, 1);
      EXPECT_EQ(LevelCaption, LevelCaptionFor(c.level));
    } else {
      EXPECT_TRUE(LevelLine.empty()) << "closing the list writes no level line";
      EXPECT_EQ(DoneCount, 1);
    }
  }
}

// On every display class a click in the middle of a row opens that row's level.
TEST_F(LevelList, TheRowClickedIsChosenOnEveryDisplay) {
  WriteFixtureLevels(3, 3, 3, 3);
  for (const char* display : {"vga", "ega", "other"}) {
    for (int16_t row = 1; row <= 4; ++row) {
      SCOPED_TRACE(std::string(display) + " row " + std::to_string(row));
      Start("click 88 " + std::to_string(24 * row + 14) + "\n", true, display);
      EXPECT_TRUE(ChooseLevel());
      EXPECT_EQ(Level, row);
    }
  }
}

TEST_F(LevelList, KeyboardPointerStartsOnLevelOneEachTime) {
  WriteFixtureLevels(3, 3, 3, 3);
  Start("key Down\nkey Down\nkey Down\nkey Enter\n"  // from row 1 down to row 2
        "key Enter\n"                               // the next opening starts on row 1 again
        "key Up\nkey Up\nkey Enter\n",              // and from there up onto the button
        false);
  EXPECT_TRUE(ChooseLevel());
  EXPECT_EQ(Level, 2);
  EXPECT_EQ(PointerY, 68);

  EXPECT_TRUE(ChooseLevel());
  EXPECT_EQ(Level, 1);
  EXPECT_EQ(PointerX, 88);
  EXPECT_EQ(PointerY, 38);

  const std::vector<int> before = ListArea();
  EXPECT_FALSE(ChooseLevel());
  EXPECT_EQ(PointerY, 18);
  EXPECT_EQ(Level, 1);
  EXPECT_EQ(ListArea(), before) << "no arrow or list left behind";
}

struct RefusedCase {
  const char* what;
  bool present;      // TAV3.NBR exists, damaged
  bool startInTwo;   // level 2 was being worked on
};

TEST_F(LevelList, RefusedFileLeavesThePupilWhereHeWas) {
  const RefusedCase cases[] = {
      {"missing", false, true},
      {"damaged", true, true},
      {"missing at the first choice", false, false},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFixtureLevels(3, 3, 3, 3);
    std::string problem;
    if (c.present) {
      std::string bytes = FixtureLevelBytes(3);
      SetVisibleCount(bytes, 1, 4, 120);
      WriteWholeFile("TAV3.NBR", bytes);
      ASSERT_FALSE(CheckLevelFileContents("TAV3.NBR", problem));
      EXPECT_EQ(Utf8(problem), "objet 2, dessin 4 : 120 points visibles (100 au plus)");
    } else {
      std::filesystem::remove("TAV3.NBR");
    }
    Start(std::string(ClickRowThree) + "shot refused\n" + ClickReadErrorOk +
          "shot expected\n" + ClickReadErrorOk);
    if (c.startInTwo) InLevelTwo();
    const std::vector<int> banner = BannerArea();
    const int blocks = LiveImageBlocks();

    EXPECT_FALSE(ChooseLevel());
    EXPECT_EQ(Level, c.startInTwo ? 2 : 0);
    EXPECT_EQ(DoneCount, 0);
    EXPECT_EQ(LiveImageBlocks(), blocks);
    EXPECT_EQ(BannerArea(), banner) << "nothing of the refused level is drawn";
    if (c.startInTwo) {
      EXPECT_EQ(LevelFile.name, "TAV2.NBR");
      EXPECT_EQ(RecordFileCount(LevelFile), 3) << "the level's file stays open";
      EXPECT_EQ(LevelLine.substr(0, 9), " Niveau 2") << "the level left is logged all the same";
    } else {
      EXPECT_FALSE(LevelFileOpen);
      EXPECT_TRUE(LevelLine.empty());
    }
    // The box the pupil saw is the read error for that file, with its problem.
    ShowReadError(215, 155, "TAV3.NBR", problem);
    const std::vector<int> seen = ReadShotIndices("refused");
    const std::vector<int> expected = ReadShotIndices("expected");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(ShotRegion(seen, 215, 155, 435, 275), ShotRegion(expected, 215, 155, 435, 275));
  }
}

TEST_F(LevelList, ReadErrorForReview) {
  WriteFixtureLevels(3, 3, 0, 3);
  std::filesystem::remove("TAV3.NBR");
  Start(std::string(ClickRowThree) + "shot level-read-error\n" + ClickReadErrorOk);
  InLevelTwo();
  EXPECT_FALSE(ChooseLevel());
}

TEST_F(LevelList, ChosenLevelShowsInTheBannerAndRaisedInTheList) {
  WriteFixtureLevels(3, 3, 3, 3);
  Start(std::string(ClickRowThree) + "shot reopened\n" + ClickButton);
  InLevelTwo();
  EXPECT_TRUE(ChooseLevel());
  EXPECT_EQ(Level, 3);
  EXPECT_EQ(LevelFile.name, "TAV3.NBR");
  EXPECT_EQ(LevelCaption, "Niveau 3");
  const std::vector<int> banner = BannerArea();

  EXPECT_FALSE(ChooseLevel());
  const std::vector<int> shot = ReadShotIndices("reopened");
  ASSERT_FALSE(shot.empty());
  // The left end of each row's face, clear of its caption.
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const int y = k * 24 + 2 + 12;
    EXPECT_EQ(shot[static_cast<size_t>(y * 640 + 47)], k == 3 ? ColorLevelMark : ColorHighlight);
  }

  DrawLevelBanner(Cp("Niveau 3"));
  EXPECT_EQ(BannerArea(), banner);
}

TEST_F(LevelList, ListOverTheIntroductionForReview) {
  WriteFixtureLevels(3, 3, 3, 3);
  Start("click 90 60\nshot level-list\n" + std::string(ClickButton));
  ShowIntroduction();
  EXPECT_TRUE(ChooseLevel());
  EXPECT_EQ(Level, 2);
  EXPECT_FALSE(ChooseLevel());
}

TEST_F(LevelList, ChoosingAnEmptyLastLevelEndsTheWork) {
  WriteFixtureLevels(3, 3, 3, 0);
  // Row 4 at pixel (88, 105); then the OK of the end box at (215, 115).
  Start("click 90 108\nclick 320 187\n");
  EXPECT_TRUE(ChooseLevel());
  EXPECT_TRUE(RunOver);
  EXPECT_EQ(Level, 4);
}

// The whole program with a damaged first level and a missing second one: each choice is
// refused with its message, the pupil stays on the level screen and leaves by Quit.
TEST_F(LevelList, RefusedFilesInTheWholeProgram) {
  std::string bytes = FixtureLevelBytes(2);
  SetVisibleCount(bytes, 1, 2, 500);
  WriteWholeFile(folder_ + "/TAV1.NBR", bytes);
  const std::string script = std::string("click 485 370\ntype ELEVE\nkey Enter\n") +  // title, name
                             "click 90 40\n" + ClickReadErrorOk +                      // level 1: damaged
                             ClickButton + "click 90 60\n" + ClickReadErrorOk +       // level 2: missing
                             "click 20 14\n";                                          // Quit
  EXPECT_EQ(RunTav(folder_, script, {}), 0) << ReadWholeFile(folder_ + "/stderr.txt");
  const std::string log = ReadWholeFile(folder_ + "/TAV.BIL");
  EXPECT_EQ(log.rfind(" ELEVE    ", 0), 0u) << log;
  EXPECT_EQ(log.find(" Niveau"), std::string::npos) << "no level was entered: " << log;
}

}  // namespace
