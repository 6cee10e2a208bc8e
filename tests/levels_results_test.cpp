/*
 * Runs the results screen against a scripted clock and a log in a temporary folder, then checks
 * the pixels, the log text and the run counters. Open enters the folder before opening the log,
 * and Log reads the file back from the same folder. Tests set their counters between Open and
 * ShowResults, which writes the closing lines and starts the level counters afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_state.h"
#include "levels/results_screen.h"
#include "levels/scoring.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/script/script.h"
#include "pupil/results_log.h"
#include "screen/desktop.h"
#include "support/headless.h"

namespace {

class Results : public ::testing::Test {
 protected:
  // A run started at 10:00 whose results open at the given time, its log open.
  void Open(const std::string& clock) {
    folder_ = TempFolder();
    ASSERT_FALSE(folder_.empty());
    // Must come before OpenResultsLog, which is given no path, so that TAV.BIL lands where Log
    // looks for it.
    EnterFolder(folder_);
    StartHeadless("time " + clock + "\nmove 1 1\n");
    HostWaitInput(0);
    DrawDesktop();
    WorkBeganAt(TimeWords{10, 0, 0, 0});
    LogEnabled = true;
    OpenResultsLog();
    Level = 2;
  }
  std::string Log() const { return ReadWholeFile(folder_ + "/TAV.BIL"); }
  std::string folder_;
};

// True as well for two identical screens: it limits where drawing happened but does not show that
// any did.
bool ChangesInside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int x1,
                   int y1, int x2, int y2) {
  return ChangesOutside(before, after, x1, y1, x2, y2) == 0;
}

TEST_F(Results, NegativePointsForReview) {
  Open("10:02:55");
  TotalRight = LevelRight = 7;
  TotalWrong = LevelWrong = 12;
  TotalObjects = LevelObjects = 1;
  Points = -15;
  Score = 0.0;
  const std::vector<uint8_t> before = Screen();
  ShowResults(Points);
  SaveShot("results");
  EXPECT_TRUE(ChangesInside(before, Screen(), 200, 100, 460, 400));
}

TEST_F(Results, ClosesTheLogWithTheLevelLineTotalsAndScore) {
  Open("10:02:55");
  TotalRight = 16;
  TotalWrong = 8;
  LevelRight = 4;
  LevelWrong = 5;
  TotalObjects = 2;
  LevelStartPoints = 45;
  LevelStartMinutes = 1.2;
  Points = 35;
  Score = 16.6;
  ObjectWeightSum = 0.0;  // a score computed now would be 0: the one shown is kept
  ShowResults(Points);
  EXPECT_NEAR(ElapsedMinutes, 2.55, 1e-9);
  EXPECT_NEAR(Score, 16.6, 1e-9);
  EXPECT_FALSE(TextFileIsOpen(LogFile));
  // The level line holds differences from the level's start: 35 - 45 gives -10 points, and 2.55 -
  // 1.2 = 1.35 minutes is written as 1. The totals line takes the whole run, so 2.55 becomes 3,
  // and the score 16.6 becomes 17. LevelObjects is not set here, hence the 0 objects of the level.
  EXPECT_EQ(Log(),
            " Niveau 2   Bon:   4  Mauvais:   5  Points:  -10  Temps:    1mn   Nb Objet:  0\r\n"
            "\r\n"
            "  Total :   Bon:  16  Mauvais:   8  Points:   35  Temps:    3mn   Nb Objet:  2\r\n"
            "\r\n"
            "  SCORE :  17\r\n"
            "\r\n"
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\r\n");
}

TEST_F(Results, QuitBeforeAnyRightPlacementScoresZero) {
  Open("10:00:20");
  Level = 1;
  TotalWrong = LevelWrong = 2;
  Points = -10;
  DrawPointsBox(Points, 500, 460);  // the last box the pupil saw
  ShowResults(Points);
  EXPECT_EQ(Score, 0.0);
  // The number is right-aligned in four columns after the colon, so the zero follows three spaces.
  EXPECT_NE(Log().find("  SCORE :   0\r\n"), std::string::npos) << Log();
}

TEST_F(Results, WithoutALogTheScreenIsDrawnAndTheCountersStillReset) {
  Open("10:05:00");
  // Open has already created the log, so it is closed while still empty; the empty text expected
  // at the end shows that ShowResults added nothing to it.
  TextFileClose(LogFile);
  LogEnabled = false;
  const std::vector<uint8_t> before = Screen();
  LevelRight = 3;
  LevelObjects = 1;
  Points = 15;
  ShowResults(Points);
  EXPECT_NE(Screen(), before);
  EXPECT_EQ(LevelRight, 0);
  EXPECT_EQ(LevelObjects, 0);
  // The next level counts its points from the present total, so the 15 points become its starting
  // value.
  EXPECT_EQ(LevelStartPoints, 15);
  EXPECT_EQ(Log(), "");
}

TEST_F(Results, LeavesTheTextLeftJustifiedInTheSmallFont) {
  Open("10:01:00");
  ShowResults(0);
  TextSettingsType text{};
  GetTextSettings(text);
  EXPECT_EQ(text.horiz, LeftText);
  EXPECT_EQ(text.vert, TopText);
  EXPECT_EQ(text.font, SmallFont);
  EXPECT_EQ(text.charSize, 4);
}

}  // namespace
