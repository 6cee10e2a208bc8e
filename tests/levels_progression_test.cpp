/*
 * Plays through levels without a pupil and checks which object is given, when a level gives way to
 * the next, and how the work ends. The tests write small level files, queue a script of clicks and
 * screen shots, then call NextObject and compare the shared globals, the screen and the log with
 * what they expect. The order matters: the level files must exist before Enter opens one, and the
 * script must already hold the answer to each box that a later call opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "levels/level_list.h"
#include "levels/progression.h"
#include "levels/results_screen.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "pupil/results_log.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/folder_test.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/level_shots.h"

namespace {

// OK of the promotion box and of the read error, both at (215, 155); OK of the end box at
// (215, 115). Each is hit through the driver's 8-pixel cells.
const char* const ClickBoxOk = "click 320 252\n";
const char* const ClickEndOk = "click 320 187\n";
// Row 1 of the level list.
const char* const ClickRowOne = "click 90 40\n";

// The search resumes one character after each hit, so overlapping matches would be counted too.
int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class Progression : public FolderTest {
 protected:

  void Start(const std::string& script, const char* display = "vga") {
    StartHeadless(script, display);
    ScriptSetShotFolder(LevelShotFolder());
    MouseMode = true;
    DrawDesktop();
  }

  // The level as the list leaves it just before its first object is chosen.
  void Enter(int16_t level) {
    // A failed ASSERT returns from Enter alone: the calling test runs on, with Level and DoneCount
    // as they were.
    ASSERT_TRUE(OpenLevelFile(LevelFileName(level), level));
    Level = level;
    LevelCaption = LevelCaptionFor(level);
    DoneCount = 0;
  }

  // Asking for more objects than the level has left crosses into the next one, so the last numbers
  // may belong to another level's file.
  std::vector<int16_t> Draws(int count) {
    std::vector<int16_t> numbers;
    for (int i = 0; i < count; ++i) {
      NextObject();
      numbers.push_back(ObjectNumber);
    }
    return numbers;
  }

};

std::set<int16_t> Expected(int count) {
  std::set<int16_t> all;
  for (int16_t n = 0; n < count; ++n) all.insert(n);
  return all;
}

TEST_F(Progression, EveryObjectOnceBeforeTheLevelEnds) {
  for (int count : {1, 5, 20, 25}) {
    SCOPED_TRACE(count);
    WriteFixtureLevels(count, 2, 2, 2);
    Start(ClickBoxOk);
    Enter(1);
    const std::vector<int16_t> numbers = Draws(count);
    // As many draws as objects must fill the whole set: with 5 objects, one repeat would leave at
    // most 4 different numbers.
    EXPECT_EQ(std::set<int16_t>(numbers.begin(), numbers.end()), Expected(count));
    EXPECT_EQ(Level, 1);
    EXPECT_EQ(DoneCount, count);
    // An earlier round left " Niveau 1" here and Enter does not clear it, so this also shows that
    // nothing is carried over between rounds.
    EXPECT_TRUE(LevelLine.empty());

    NextObject();  // the level is over: promotion, and the first object of level 2
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(LevelCaption, "Niveau 2");
    EXPECT_EQ(LevelFile.name, "TAV2.NBR");
    // The count starts afresh with the new level, and the object given along with the promotion is
    // already in it.
    EXPECT_EQ(DoneCount, 1);
    EXPECT_TRUE(ObjectNumber == 0 || ObjectNumber == 1);
    EXPECT_EQ(LevelLine.substr(0, 9), " Niveau 1");
    EXPECT_EQ(OpenFileCount(), 1) << "the finished level's file is closed";
  }
}

// The clock moves on between draws, so the order differs from one pass to the next.
TEST_F(Progression, TheOrderIsDrawn) {
  WriteFixtureLevels(10, 2, 2, 2);
  Start("");
  Enter(1);
  const std::vector<int16_t> first = Draws(10);
  std::vector<int16_t> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  // The pass is compared with its own sorted copy. Ten objects have 3,628,800 orders, so a drawn
  // order will hardly ever be the ascending one.
  EXPECT_NE(first, sorted);
}

TEST_F(Progression, EmptyLevelPassesAtOnce) {
  WriteFixtureLevels(0, 2, 2, 2);
  Start(ClickBoxOk);
  Enter(1);
  // None of 0 objects is left, so this first call already promotes; the one click in the script
  // answers its box.
  NextObject();
  EXPECT_EQ(Level, 2);
  EXPECT_EQ(DoneCount, 1);
  EXPECT_EQ(LevelLine.substr(0, 9), " Niveau 1");
  EXPECT_FALSE(RunOver);
}

// An empty level reached by promotion passes at once too, instead of a draw from no
// object at all.
TEST_F(Progression, EmptyLevelAfterAPromotionPassesAtOnce) {
  WriteFixtureLevels(1, 0, 2, 2);
  // Two clicks because the second NextObject passes two levels: level 1 is used up and level 2 is
  // empty. LevelLine then holds the later of the two lines.
  Start(std::string(ClickBoxOk) + ClickBoxOk);
  Enter(1);
  NextObject();
  ASSERT_EQ(ObjectNumber, 0);
  NextObject();
  EXPECT_EQ(Level, 3);
  EXPECT_EQ(DoneCount, 1);
  EXPECT_EQ(LevelLine.substr(0, 9), " Niveau 2");
  EXPECT_FALSE(RunOver);
}

struct EndCase {
  const char* what;
  int objects;  // in level 4
};

TEST_F(Progression, EndOfLevelFourEndsTheWork) {
  const EndCase cases[] = {{"empty last level", 0}, {"single object", 1}, {"three objects", 3}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFixtureLevels(2, 2, 2, c.objects);
    // Each shot comes before its click, so it is taken while the box is still up. The first pair
    // serves the box NextObject opens, the second the reference box the test opens itself.
    Start(std::string("shot end-seen\n") + ClickEndOk + "shot end-expected\n" + ClickEndOk);
    Enter(4);
    Draws(c.objects);
    // Read after the draws, so it also works for the empty level, where no draw has set it and it
    // keeps its earlier value.
    const int16_t last = ObjectNumber;
    EXPECT_FALSE(RunOver);
    NextObject();
    EXPECT_TRUE(RunOver);
    EXPECT_EQ(Level, 4);
    EXPECT_EQ(DoneCount, c.objects);
    EXPECT_EQ(ObjectNumber, last) << "no further object";
    EXPECT_TRUE(LevelLine.empty()) << "the results screen writes the last level line";
    ShowEndOfWork(215, 115);
    const std::vector<int> seen = ReadShotIndices("end-seen");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(ShotRegion(seen, 215, 115, 435, 215), ShotRegion(ReadShotIndices("end-expected"), 215, 115, 435, 215))
        << "the end box, not the promotion box";
  }
}

TEST_F(Progression, StripUnderThePerspectiveIsPaintedWhenTheLastLevelBegins) {
  for (int16_t from = 1; from <= 3; ++from) {
    SCOPED_TRACE(from);
    WriteFixtureLevels(1, 1, 1, 1);
    Start(ClickBoxOk);
    // Something to paint over, wider than the strip.
    SetFillStyle(SolidFill, ColorEmphasis);
    const PointType around[4] = {{60, 180}, {120, 180}, {120, 260}, {60, 260}};
    FillPoly(4, around);
    Enter(from);
    // With one object in each level, the second draw is the one that promotes.
    Draws(2);
    ASSERT_EQ(Level, from + 1);
    const int inside = from == 3 ? ColorBackground : ColorEmphasis;
    // Inside the strip, x 82 to 102 and y 201 to 236, the paint gives way to the background on
    // entering level 4 and stays for levels 2 and 3. The loops below walk the frame one pixel
    // further out, which must keep its paint each time.
    for (int y = 201; y <= 236; ++y)
      for (int x = 82; x <= 102; ++x) ASSERT_EQ(Pix(x, y), inside) << x << "," << y;
    for (int y = 200; y <= 237; ++y) {
      EXPECT_EQ(Pix(81, y), ColorEmphasis);
      EXPECT_EQ(Pix(103, y), ColorEmphasis);
    }
    for (int x = 81; x <= 103; ++x) {
      EXPECT_EQ(Pix(x, 200), ColorEmphasis);
      EXPECT_EQ(Pix(x, 237), ColorEmphasis);
    }
  }
}

TEST_F(Progression, ReenteringALevelGivesItsObjectsAgain) {
  WriteFixtureLevels(3, 2, 2, 2);
  Start(std::string(ClickRowOne) + ClickRowOne);
  EXPECT_TRUE(ChooseLevel());
  Draws(2);
  // ChooseLevel gives the first object itself, so two draws make three.
  EXPECT_EQ(DoneCount, 3);

  EXPECT_TRUE(ChooseLevel());
  // The object ChooseLevel gave is not among those Draws records, so it is put in first.
  std::vector<int16_t> again{ObjectNumber};
  const std::vector<int16_t> rest = Draws(2);
  again.insert(again.end(), rest.begin(), rest.end());
  EXPECT_EQ(std::set<int16_t>(again.begin(), again.end()), Expected(3));
  EXPECT_EQ(Level, 1) << "no promotion: the second pass is a pass of its own";
}

TEST_F(Progression, DoneRowNeverReadOrWrittenOutsideItself) {
  WriteFixtureLevels(3, 2, 2, 2);
  Start("");
  Enter(1);
  // One entry more than the 3 objects: entry 0 stays unused and the objects given stand from entry
  // 1 on, in the order of the draws.
  ASSERT_EQ(DoneObjects[1].size(), 4u);
  DoneObjects[1] = {0, 2};
  DoneCount = 1000;  // far past the row
  EXPECT_TRUE(IsObjectDone(1, 2));
  EXPECT_FALSE(IsObjectDone(1, 1));
  EXPECT_FALSE(IsObjectDone(0, 2));
  EXPECT_FALSE(IsObjectDone(5, 2));

  // A row never sized (the file was opened elsewhere) grows as objects are given.
  DoneObjects[1].clear();
  // Reset along with the row, or the draws would count on from 1000 and take the level for
  // finished.
  DoneCount = 0;
  const std::vector<int16_t> numbers = Draws(3);
  ASSERT_GE(DoneObjects[1].size(), 4u);
  EXPECT_EQ(std::vector<int16_t>(DoneObjects[1].begin() + 1, DoneObjects[1].begin() + 4), numbers);
}

TEST_F(Progression, OpenLevelFileKeepsTheCurrentFileWhenTheNewOneFails) {
  WriteFixtureLevels(3, 5, 2, 2);
  Start("");
  Enter(1);
  // A recognisable row: had the failed opening below resized or cleared it, the comparison would
  // show it.
  DoneObjects[2] = {0, 4};
  EXPECT_FALSE(OpenLevelFile("TAV9.NBR", 2));
  EXPECT_EQ(LevelFile.name, "TAV1.NBR");
  EXPECT_EQ(RecordFileCount(LevelFile), 3);
  EXPECT_EQ(DoneObjects[2], (std::vector<int16_t>{0, 4}));

  EXPECT_TRUE(OpenLevelFile("TAV2.NBR", 2));
  EXPECT_EQ(RecordFileCount(LevelFile), 5);
  // Five objects and the unused entry 0; the old row of two is gone.
  EXPECT_EQ(DoneObjects[2].size(), 6u);
  EXPECT_EQ(OpenFileCount(), 1);

  CloseLevelFile();
  EXPECT_EQ(RecordFileCount(LevelFile), -1);
  EXPECT_TRUE(LevelFileOpen) << "it records that a file was opened at all";
}

struct NextLevelCase {
  const char* what;
  bool present;  // TAV2.NBR exists, damaged
};

TEST_F(Progression, NextLevelRefusedAtPromotionEndsTheWorkWithACompleteLog) {
  const NextLevelCase cases[] = {{"missing", false}, {"damaged", true}};
  for (const NextLevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The log of the previous case would otherwise be able to add its lines to the counts below.
    std::filesystem::remove(ResultsLogName);
    WriteFixtureLevels(1, 2, 2, 2);
    std::string problem;
    if (c.present) {
      std::string bytes = FixtureLevelBytes(2);
      // Object and drawing differ in their base: 0 is the first object, 3 the third drawing.
      SetVisibleCount(bytes, 0, 3, -1);
      WriteWholeFile("TAV2.NBR", bytes);
      ASSERT_FALSE(CheckLevelFileContents("TAV2.NBR", problem));
    } else {
      std::filesystem::remove("TAV2.NBR");
    }
    // The refused promotion opens two boxes, the read error and then the end of the work, hence
    // two clicks before the reference shot.
    Start(std::string("shot refused-next\n") + ClickBoxOk + ClickEndOk + "shot expected-next\n" + ClickBoxOk);
    LogEnabled = true;
    PupilName = "Paul";
    OpenResultsLog();
    WriteLogHeader();
    Enter(1);
    NextObject();
    // One object done, as the exercise loop counts it.
    Points = 6;
    // No exercise loop runs here, so the test sets the scores the log line is made from; they give
    // the "Bon:   6" looked for below.
    LevelRight = TotalRight = 6;
    LevelObjects = TotalObjects = 1;

    NextObject();
    EXPECT_TRUE(RunOver);
    EXPECT_EQ(Level, 1);
    EXPECT_TRUE(LevelLine.empty()) << "no promotion, so no level line yet";
    ShowResults(Points);
    const std::string log = ReadWholeFile(ResultsLogName);
    EXPECT_EQ(CountOf(log, " Niveau 1"), 1) << log;
    EXPECT_EQ(CountOf(log, " Niveau 2"), 0) << log;
    EXPECT_EQ(CountOf(log, " Niveau 1   Bon:   6"), 1) << log;
    EXPECT_EQ(CountOf(log, "  Total :"), 1) << log;

    // For the missing file problem is still empty; for the damaged one it holds the text the check
    // gave.
    ShowReadError(215, 155, "TAV2.NBR", problem);
    const std::vector<int> seen = ReadShotIndices("refused-next");
    const std::vector<int> expected = ReadShotIndices("expected-next");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(ShotRegion(seen, 215, 155, 435, 275), ShotRegion(expected, 215, 155, 435, 275));
  }
}

// The caption in the default font, alone on a blank screen at (0, 0): where its pixels are.
std::vector<PointType> CaptionPixels(const std::string& caption) {
  StartHeadlessSurfaceOnly("");
  SetColor(15);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(0, 0, caption);
  std::vector<PointType> pixels;
  // The default font's cells are 8 by 8 pixels, so 80 columns hold ten characters; "Niveau 3"
  // takes 64.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 80; ++x)
      if (Pix(x, y) == 15) pixels.push_back({x, y});
  return pixels;
}

// Coordinates left of or above the caption come in negative and simply match nothing, so callers
// need no range check.
bool Contains(const std::vector<PointType>& pixels, int x, int y) {
  return std::any_of(pixels.begin(), pixels.end(), [&](const PointType& p) { return p.x == x && p.y == y; });
}

TEST_F(Progression, BannerCaptionInEntrySevenOverAWhiteShadow) {
  const std::string caption = Cp("Niveau 3");
  const std::vector<PointType> glyphs = CaptionPixels(caption);
  ASSERT_FALSE(glyphs.empty());
  for (const char* display : {"vga", "ega", "other"}) {
    SCOPED_TRACE(display);
    Start("", display);
    DrawLevelBanner(caption);
    for (int y = 14; y <= 24; ++y) {
      for (int x = 400; x <= 475; ++x) {
        // The later assignment wins, as in the drawing: panel, then the shadow at (411, 15), then
        // the caption at (410, 14). Where a shadow pixel falls under a caption pixel, entry 7 is
        // expected.
        int expected = ColorPanel;
        if (Contains(glyphs, x - 411, y - 15)) expected = ColorHighlight;
        if (Contains(glyphs, x - 410, y - 14)) expected = 7;
        ASSERT_EQ(Pix(x, y), expected) << x << "," << y;
      }
    }
  }
}

}  // namespace
