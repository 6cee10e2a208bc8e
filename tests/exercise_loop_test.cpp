// The exercise loop run in-process from the level list on, as the main sequence runs it.
// The shuffle of an object depends only on the virtual clock at the moment the level list
// chose it, so a short first run that stops right after reading the object tells the
// test where each view will be in a second run made the same way.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/exercise_loop.h"
#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "e2e_driver.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "levels/results_screen.h"
#include "objects/level_file.h"
#include "platform/cp437.h"
#include "platform/script/script.h"
#include "pupil/results_log.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/folder_test.h"
#include "support/headless.h"
#include "support/level_fixture.h"

namespace {

int Differences(const std::vector<int>& a, const std::vector<int>& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += ShotPixel(a, x, y) != ShotPixel(b, x, y);
  return n;
}

class ExerciseLoop : public FolderTest {
 protected:
  void SetUp() override {
    FolderTest::SetUp();
    WriteFixtureLevels(2, 2, 2, 2);
    StartHeadless("");
  }
  // The level chosen in the list, the exercises about to begin; the script goes on.
  void Begin(int level, const std::string& script) {
    StartHeadless(ClickLine(LevelRowBox(level)) + script);
    ScriptSetShotFolder(folder_);
    MouseMode = true;
    DrawDesktop();
    ASSERT_TRUE(ChooseLevel());
    // As the main sequence begins the exercises.
    StartWorkingTime();
    Points = 0;
    KeepObject = false;
    ResumePlace = false;
  }
  // The view codes of thumbnails 1 to 6 of the level's first object, in a run begun so.
  std::vector<int16_t> Learn(int level) {
    Begin(level, "");
    EXPECT_TRUE(ReadObject());
    std::vector<int16_t> codes(7, 0);
    for (int k = 1; k <= 6; ++k) codes[static_cast<size_t>(k)] = ObjectRecord.drawing[k + 1].viewCode;
    return codes;
  }
  std::vector<int> Shot(const std::string& name) { return ReadShotFile(folder_ + "/" + name + ".png"); }
};

TEST_F(ExerciseLoop, AFinishedObjectCountsWithTheWeightOfItsLevel) {
  const std::vector<int16_t> codes = Learn(2);
  std::string script;
  for (int k = 1; k <= 6; ++k) script += ClickLine(ThumbBox(k)) + ClickLine(PlaceBoxOf(codes[static_cast<size_t>(k)]));
  script += "shot next\n" + ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
  Begin(2, script);
  RunExerciseLoop();
  EXPECT_TRUE(RunOver);
  EXPECT_NEAR(ObjectWeightSum, std::sqrt(2.0), 1e-9);
  EXPECT_EQ(TotalObjects, 1);
  EXPECT_EQ(LevelObjects, 1);
  EXPECT_EQ(LevelRight, 6);
  EXPECT_EQ(TotalWrong, 0);
  EXPECT_EQ(Points, 60);
  EXPECT_EQ(PlacedCount, 0) << "the next object was set up";
  ASSERT_EQ(RecordedTones().size(), 6u);
  for (const ToneRecord& tone : RecordedTones()) {
    EXPECT_EQ(tone.hz, 900);
    EXPECT_EQ(tone.ms, 35);
  }
  ThumbView views[7];
  ReadThumbnails(Shot("next"), views);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(views[k].used) << "a fresh screen, thumbnail " << k;
}

// Turned on one object, the perspective of the next starts as drawn: one turn shows the
// other drawing.
TEST_F(ExerciseLoop, ANewObjectStartsWithItsFirstPerspective) {
  const std::vector<int16_t> codes = Learn(1);
  std::string script = ClickLine(TurnBox());
  for (int k = 1; k <= 6; ++k) script += ClickLine(ThumbBox(k)) + ClickLine(PlaceBoxOf(codes[static_cast<size_t>(k)]));
  script += "shot next\n" + ClickLine(TurnBox()) + "shot next-turned\n" + ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
  Begin(1, script);
  RunExerciseLoop();
  EXPECT_EQ(TotalObjects, 1);
  EXPECT_EQ(Perspective, 8);
  EXPECT_GT(Differences(Shot("next"), Shot("next-turned"), 31, 58, 174, 199), 50);
}

// The file was sound when the level list checked it, and then lost its object: the pupil
// is told, and the work ends there, so that the results and the log still close.
TEST_F(ExerciseLoop, AnObjectThatCannotBeReadEndsTheWorkWithTheReadError) {
  Begin(1, "shot error\n" + ClickLine(ReadErrorOkBox()));
  std::string bytes = FixtureLevelBytes(2);
  SetVisibleCount(bytes, ObjectNumber, 3, 500);
  WriteWholeFile("TAV1.NBR", bytes);
  RunExerciseLoop();
  EXPECT_TRUE(RunOver);
  EXPECT_EQ(TotalObjects, 0);
  ASSERT_EQ(RecordedTones().size(), 1u);
  EXPECT_EQ(RecordedTones()[0].hz, 80);
  const std::vector<int> error = Shot("error");

  StartHeadless("shot wanted\n" + ClickLine(ReadErrorOkBox()));
  ScriptSetShotFolder(folder_);
  MouseMode = true;
  DrawDesktop();
  ShowReadError(215, 155, "TAV1.NBR", Cp("objet illisible"));
  EXPECT_EQ(Differences(error, Shot("wanted"), 217, 158, 433, 270), 0) << "the read error naming the file";
}

// The score as a teacher would work it out from the run: the objects' weight per minute,
// 40 points per object of level 1 a minute above or below 60, at most 100, less 1.5 times
// the share of wrong placements, never below 0.
double WorkedOutScore(double weight, int right, int wrong, double minutes) {
  if (minutes <= 0.0 || right == 0) return 0.0;
  const double speed = std::min(100.0, 60.0 + 40.0 * (weight / minutes - 1.0));
  return std::max(0.0, speed * (1.0 - 1.5 * wrong / right));
}

// A run of a few seconds: a finished object's weight caps the speed part at 100, and
// without one the speed part is 20 whatever the time, so the score is known without the
// clock. The placements are made on the first object: 'R' right, 'W' wrong; the run ends
// straight after the last, by Quit, or by the end of the work after level 4.
struct EndingCase {
  int level;
  const char* placements;
  int levelObjects;  // objects in that level's file
};

void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << "level " << c.level << ", " << c.placements << ", " << c.levelObjects << " objects";
}

class RunEnding : public ExerciseLoop, public ::testing::WithParamInterface<EndingCase> {
 protected:
  // The script of the placements, and the counts they make.
  std::string Placements(const std::vector<int16_t>& codes, const char* moves, int& right, int& wrong) {
    std::string script = "wait 5000\n";  // the box of the start reads no time: a score of 0
    right = wrong = 0;
    for (const char* m = moves; *m != '\0'; ++m) {
      const int thumb = right + 1;
      const int code = codes[static_cast<size_t>(thumb)];
      script += ClickLine(ThumbBox(thumb));
      if (*m == 'R') {
        script += ClickLine(PlaceBoxOf(code));
        ++right;
      } else {
        script += ClickLine(PlaceBoxOf(code == 7 ? 2 : code + 1));
        ++wrong;
      }
    }
    return script;
  }
  std::string ScoreLine() const {
    const std::string log = ReadWholeFile(folder_ + "/TAV.BIL");
    const size_t at = log.find("  SCORE : ");
    return at == std::string::npos ? "" : log.substr(at, log.find('\r', at) - at);
  }
};

TEST_P(RunEnding, ScoreCountsEveryPlacementAndFinishedObject) {
  const EndingCase c = GetParam();
  WriteFixtureLevels(2, 2, 2, 2);
  WriteFixtureLevel("TAV" + std::to_string(c.level) + ".NBR", c.levelObjects);
  int right = 0, wrong = 0;
  std::string script = Placements(Learn(c.level), c.placements, right, wrong);
  const bool finished = right == 6;
  const bool endOfWork = finished && c.level == 4 && c.levelObjects == 1;
  script += endOfWork ? ClickLine(EndOfWorkOkBox()) : ClickLine(QuitBox()) + ClickLine(ConfirmOkBox());
  Begin(c.level, script);
  LogEnabled = true;
  OpenResultsLog();
  RunExerciseLoop();
  ASSERT_TRUE(RunOver);
  ShowResults(Points);
  const double weight = finished ? std::sqrt(static_cast<double>(c.level)) : 0.0;
  const double wanted = WorkedOutScore(weight, right, wrong, ElapsedMinutes);
  EXPECT_EQ(TotalRight, right);
  EXPECT_EQ(TotalWrong, wrong);
  EXPECT_EQ(Points, 5 * c.level * (right - wrong));
  EXPECT_NEAR(Score, wanted, 1e-9) << "shown on the results screen";
  EXPECT_EQ(ScoreLine(), "  SCORE : " + RealToText(wanted, 3));
}

constexpr EndingCase EndingCases[] = {
    {1, "R", 2},       {2, "R", 2},       {3, "R", 2},      {4, "R", 2},        // 20
    {1, "RRW", 2},     {2, "RRW", 2},     {3, "RRW", 2},    {4, "RRW", 2},      // 5
    {1, "RRRW", 2},    {4, "RRRW", 2},                                           // 10
    {2, "WRR", 2},     {3, "RWRWRRR", 2},                                        // 5, 8
    {1, "RRRRRR", 2},  {3, "WRRRRRR", 2},  {4, "RRRRRR", 2},                     // 100, 75, 100
    {4, "RRRRRR", 1},  {4, "WRRRRRR", 1},  {4, "RWRRWRRR", 1},                   // end of the work
};

INSTANTIATE_TEST_SUITE_P(Runs, RunEnding, ::testing::ValuesIn(EndingCases),
                         [](const ::testing::TestParamInfo<EndingCase>& run) {
                           return "Level" + std::to_string(run.param.level) + "_" + run.param.placements +
                                  "_of" + std::to_string(run.param.levelObjects);
                         });

}  // namespace
