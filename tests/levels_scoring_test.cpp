#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "levels/scoring.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/script/script.h"
#include "pupil/results_log.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

// Sets the virtual clock: the script line runs at the next wait, which a mouse move ends.
void SetClock(const std::string& hhmmss) {
  ScriptUseText("time " + hhmmss + "\nmove 1 1\n");
  HostWaitInput(0);
}

void SetCounters(double weightSum, int right, int wrong) {
  ObjectWeightSum = weightSum;
  TotalRight = static_cast<int16_t>(right);
  TotalWrong = static_cast<int16_t>(wrong);
}

// Every pixel that differs between two screens lies inside the rectangle.
bool ChangesInside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int x1,
                   int y1, int x2, int y2) {
  return ChangesOutside(before, after, x1, y1, x2, y2) == 0;
}

TEST(WorkingTime, SecondsCountAsHundredthsOfAMinute) {
  struct Case {
    TimeWords start;
    int64_t elapsedMs;
    double minutes;
  } cases[] = {
      {{10, 0, 50, 0}, 20000, 0.60},       // 10:00:50 to 10:01:10: the seconds are not sixtieths
      {{10, 0, 0, 0}, 160000, 2.40},       // shown as 2
      {{10, 0, 0, 0}, 175000, 2.55},       // shown as 3
      {{10, 0, 0, 0}, 0, 0.0},             // the very second of the start
      {{10, 0, 0, 0}, 990, 0.0},           // the hundredths of the reading do not count
      {{10, 0, 0, 99}, 5, 0.0},
      {{10, 0, 0, 99}, 10, 0.01},          // but they carry into the next second
      {{10, 0, 0, 0}, -5000, 0.0},         // a monotonic clock behind the start: nothing yet
      {{9, 59, 30, 0}, 40000, 0.80},       // across the hour
      {{8, 15, 0, 0}, 12630000, 210.30},   // hours count 60 minutes
      {{23, 58, 30, 0}, 280000, 4.80},     // across midnight
      {{23, 59, 59, 0}, 1000, 0.41},
      {{23, 0, 0, 0}, 26 * 3600000LL, 1560.0},  // past a whole day
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(WorkingMinutes(c.start, c.elapsedMs), c.minutes, 1e-9)
        << c.start.hour << ":" << c.start.minute << ":" << c.start.second << " + " << c.elapsedMs;
  }
}

// Every pair of clock readings a few minutes into the work, as the level and totals lines
// of the log write them, against whole hundredths of a minute rounded half up by integer
// arithmetic alone: 5:53 after 0:03 is 5.50, so 6.
TEST(WorkingTime, LogMinutesRoundFromWholeHundredths) {
  ResetRunState();
  LogEnabled = false;
  Level = 1;
  const TimeWords start{10, 0, 0, 0};
  constexpr int Seconds = 6 * 60;
  int wrong = 0;
  for (int from = 0; from < Seconds; ++from) {
    const TimeWords a{10, static_cast<uint16_t>(from / 60), static_cast<uint16_t>(from % 60), 0};
    for (int to = from; to < Seconds; ++to) {
      const TimeWords b{10, static_cast<uint16_t>(to / 60), static_cast<uint16_t>(to % 60), 0};
      const int hundredths = (100 * b.minute + b.second) - (100 * a.minute + a.second);
      const std::string wanted = IntToText((hundredths + 50) / 100, 5);
      LevelStartMinutes = WorkingMinutes(start, 1000LL * from);
      ElapsedMinutes = WorkingMinutes(start, 1000LL * to);
      WriteLevelLine();
      const std::string level = LevelLine.substr(LevelLine.find("Temps:") + 6, 5);
      const std::string total = RealToText(WorkingMinutes(a, 1000LL * (to - from)), 5);
      if (level != wanted || total != wanted) {
        if (++wrong <= 5) {
          ADD_FAILURE() << a.minute << ":" << a.second << " to " << b.minute << ":" << b.second
                        << " gives level " << level << ", total " << total << ", not " << wanted;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(WorkingTime, ReadsTheClockFromTheStartOfTheWork) {
  StartHeadless("");
  SetClock("10:00:00");
  StartWorkingTime();
  EXPECT_EQ(StartTime.hour, 10);
  EXPECT_EQ(StartTime.minute, 0);
  SetClock("10:02:40");
  EXPECT_NEAR(ComputeElapsedMinutes(), 2.40, 1e-9);
  SetClock("00:01:00");  // the next day
  EXPECT_NEAR(ComputeElapsedMinutes(), 841.0, 1e-9);
}

// The time of day set back or on while the pupil works (a time synchronisation, summer
// time, a teacher at the clock) leaves the working time as it is; a real midnight counts.
TEST(WorkingTime, ClockSetByHandDuringTheWorkDoesNotCount) {
  struct Case {
    const char* start;
    const char* during;  // script lines while the pupil works
    double minutes;
  } cases[] = {
      {"10:00:00", "wait 60000\nshift -01:00:00\nwait 100000\n", 2.40},
      {"10:00:00", "wait 60000\nshift +01:00:00\nwait 100000\n", 2.40},
      {"10:00:50", "shift -00:00:30\nwait 20000\n", 0.60},
      {"02:59:30", "shift -01:00:00\nwait 40000\n", 0.80},   // summer time ends
      {"00:00:20", "shift -00:01:00\nwait 10000\n", 0.10},   // set back across midnight
      {"23:58:30", "wait 280000\n", 4.80},                     // a real midnight
      {"23:58:30", "wait 100000\nshift +02:00:00\nwait 180000\n", 4.80},
  };
  for (const Case& c : cases) {
    StartHeadless(std::string("time ") + c.start + "\nmove 1 1\n" + c.during + "move 2 2\n");
    HostWaitInput(0);
    StartWorkingTime();
    HostWaitInput(0);
    EXPECT_NEAR(ComputeElapsedMinutes(), c.minutes, 1e-9) << c.start << " then " << c.during;
  }
}

TEST(Score, TableOfRunsAndTheirEvaluation) {
  struct Case {
    double weightSum, minutes;
    int right, wrong;
    double score;
    const char* text;
  } cases[] = {
      {1.0, 1.0, 6, 0, 60.0, " Assez bien. Ne perds pas de temps."},  // one level-1 object a minute
      {2.0, 1.0, 12, 0, 100.0, "           Très bien !"},
      {6.0, 1.0, 36, 0, 100.0, "           Très bien !"},  // capped before the wrong ones
      {6.0, 1.0, 6, 1, 75.0, "     Bon travail. Continue ..."},
      {1.75, 1.0, 6, 0, 90.0, "           Très bien !"},
      {1.125, 1.0, 6, 0, 65.0, "     Bon travail. Continue ..."},
      {0.625, 1.0, 6, 0, 45.0, " Assez bien. Ne perds pas de temps."},
      {0.125, 1.0, 6, 0, 25.0, "Pas trop mauvais. Prends courage ..."},
      {0.0, 3.0, 5, 0, 20.0, "      Tu dois t'améliorer!"},
      {1.0, 1.0, 6, 1, 45.0, " Assez bien. Ne perds pas de temps."},
      {2.0, 1.0, 6, 4, 0.0, "      Tu dois t'améliorer!"},   // wrong = 2/3 of right
      {1.0, 1.0, 3, 3, 0.0, "      Tu dois t'améliorer!"},   // below zero, kept at zero
      {2.0, 0.0, 12, 0, 0.0, "      Tu dois t'améliorer!"},  // no time yet
      {0.0, 0.5, 0, 4, 0.0, "      Tu dois t'améliorer!"},   // no right placement, however fast
      {8.0, 0.01, 0, 0, 0.0, "      Tu dois t'améliorer!"},
  };
  for (const Case& c : cases) {
    SetCounters(c.weightSum, c.right, c.wrong);
    Score = ScoreForMinutes(c.minutes);
    EXPECT_NEAR(Score, c.score, 1e-9) << c.weightSum << " in " << c.minutes;
    EXPECT_EQ(EvaluationText(), Cp(c.text)) << Score;
  }
}

TEST(Score, EvaluationBoundsAreExact) {
  struct Case {
    double score;
    const char* text;
  } cases[] = {
      {0.0, "      Tu dois t'améliorer!"},
      {24.999, "      Tu dois t'améliorer!"},
      {25.0, "Pas trop mauvais. Prends courage ..."},
      {44.999, "Pas trop mauvais. Prends courage ..."},
      {45.0, " Assez bien. Ne perds pas de temps."},
      {64.999, " Assez bien. Ne perds pas de temps."},
      {65.0, "     Bon travail. Continue ..."},
      {89.999, "     Bon travail. Continue ..."},
      {90.0, "           Très bien !"},
      {100.0, "           Très bien !"},
  };
  for (const Case& c : cases) {
    Score = c.score;
    EXPECT_EQ(EvaluationText(), Cp(c.text)) << c.score;
  }
}

TEST(Score, ComputeScoreRefreshesTimeAndScore) {
  StartHeadless("");
  SetClock("10:00:00");
  StartWorkingTime();
  SetCounters(1.0, 6, 0);
  ComputeScore();
  EXPECT_EQ(ElapsedMinutes, 0.0);
  EXPECT_EQ(Score, 0.0);
  SetClock("10:01:00");
  ComputeScore();
  EXPECT_NEAR(ElapsedMinutes, 1.0, 1e-9);
  EXPECT_NEAR(Score, 60.0, 1e-9);
}

TEST(Placement, StepGrowsWithTheLevel) {
  StartHeadless("");  // no input: any warning shown would end the script
  for (int level = 1; level <= 4; ++level) {
    Level = static_cast<int16_t>(level);
    Points = 100;
    WrongStreak = 1;
    CountPlacement(true);
    EXPECT_EQ(Points, 100 + 5 * level);
    EXPECT_EQ(WrongStreak, 0);
    CountPlacement(false);
    EXPECT_EQ(Points, 100);
    EXPECT_EQ(WrongStreak, 1);
  }
}

TEST(Placement, FirstWrongPlacementGoesBelowZeroWithoutWarning) {
  StartHeadless("");
  Level = 1;
  CountPlacement(false);
  EXPECT_EQ(Points, -5);
  EXPECT_EQ(WrongStreak, 1);
}

// Each warning is photographed while it waits and compared with the two sets of lines
// drawn on their own: the third wrong placement in a row gives the first set, every later
// one the second set, and a right placement starts the count again.
TEST(Placement, WarningFromTheThirdWrongPlacementInARow) {
  const std::string folder = TempFolder();  // fresh: no shot of an earlier run can answer
  const std::string ok = "click 320 244\n";
  StartHeadless("shot ref-first\n" + ok + "shot ref-later\n" + ok + "shot third\n" + ok +
                "shot fourth\n" + ok + "shot fifth\n" + ok + "shot after-right\n" + ok);
  ScriptSetShotFolder(folder);
  MouseMode = true;
  DrawDesktop();
  ShowWrongWarning(215, 155, true);
  ShowWrongWarning(215, 155, false);
  Level = 2;
  CountPlacement(false);
  CountPlacement(false);
  CountPlacement(false);  // third
  CountPlacement(false);  // fourth
  CountPlacement(false);  // fifth
  EXPECT_EQ(Points, -50);
  CountPlacement(true);
  CountPlacement(false);
  CountPlacement(false);
  CountPlacement(false);  // the third again
  EXPECT_EQ(WrongStreak, 3);
  const auto shot = [&](const char* name) { return ReadWholeFile(folder + "/" + name + ".png"); };
  ASSERT_FALSE(shot("ref-first").empty());
  EXPECT_NE(shot("ref-first"), shot("ref-later"));
  EXPECT_EQ(shot("third"), shot("ref-first"));
  EXPECT_EQ(shot("fourth"), shot("ref-later"));
  EXPECT_EQ(shot("fifth"), shot("ref-later"));
  EXPECT_EQ(shot("after-right"), shot("ref-first"));
}

TEST(Boxes, PointsBoxStaysInsideThePointsField) {
  StartHeadless("");
  DrawDesktop();
  const std::vector<uint8_t> before = Screen();
  DrawPointsBox(-15, 500, 460);
  EXPECT_NE(Screen(), before);
  EXPECT_TRUE(ChangesInside(before, Screen(), 500, 460, 630, 478));
}

TEST(Boxes, PointsBoxShowsTheNumberItIsGiven) {
  StartHeadless("");
  DrawDesktop();
  DrawPointsBox(-15, 500, 460);
  const std::vector<uint8_t> minus15 = Screen();
  DrawPointsBox(15, 500, 460);
  EXPECT_NE(Screen(), minus15);  // the minus sign shows
  DrawPointsBox(-15, 500, 460);
  EXPECT_EQ(Screen(), minus15);  // and the box is redrawn over itself cleanly
}

TEST(Boxes, ScoreBoxCoversOnlyTheAreaSavedUnderIt) {
  StartHeadless("");
  DrawDesktop();
  const std::vector<uint8_t> before = Screen();
  DrawScoreBox(475, 360);
  EXPECT_TRUE(ChangesInside(before, Screen(), 475, 360, 626, 462));
  EXPECT_EQ(Pix(475, 360), ColorShadow);  // its outline
  EXPECT_EQ(Pix(626, 461), ColorShadow);
}

TEST(Boxes, ScoreBoxRoundsTheMinutesItShows) {
  StartHeadless("");
  DrawDesktop();
  SetClock("10:00:00");
  StartWorkingTime();
  const auto boxAt = [](const char* clock) {
    SetClock(clock);
    DrawScoreBox(475, 360);
    return Screen();
  };
  const std::vector<uint8_t> twoTwenty = boxAt("10:02:20");
  const std::vector<uint8_t> twoForty = boxAt("10:02:40");
  EXPECT_NEAR(ElapsedMinutes, 2.40, 0.001);
  EXPECT_EQ(twoForty, twoTwenty);  // both show 2
  const std::vector<uint8_t> twoFiftyFive = boxAt("10:02:55");
  EXPECT_NE(twoFiftyFive, twoForty);  // 2.55 shows 3
  EXPECT_EQ(boxAt("10:03:00"), twoFiftyFive);
}

TEST(Boxes, ScoreBoxOverTheDesktopForReview) {
  StartHeadless("");
  DrawDesktop();
  SetClock("10:00:00");
  StartWorkingTime();
  SetCounters(4.0, 24, 2);
  SetClock("10:03:30");
  Level = 1;
  DrawPointsBox(110, 500, 460);
  DrawScoreBox(475, 360);
  EXPECT_GT(Score, 0.0);
  SaveShot("score-box");
}

}  // namespace
