// A whole lesson in one run: the counters, the memory and the log must hold out.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "levels/scoring.h"
#include "reliability_support.h"
#include "support/headless.h"
#include "support/level_fixture.h"

namespace {

// Levels 1 to 3 of three objects, so that the promotions come round, and a level 4 long
// enough never to end; every twenty sweeps the level list brings the pupil back to level 1.
std::string LessonScript(int cycles) {
  std::string script = StartLines(1);
  for (int c = 0; c < cycles; ++c) {
    for (int s = 0; s < 20; ++s) script += SweepLines();
    script += "click 340 245\nclick 88 14\nclick 88 38\n";
  }
  return script + QuitLines();
}

struct Lesson {
  ChildResult run;
  LogRun logged;
  std::string fault;
};

Lesson RunLesson(const std::string& folder, int cycles, bool inProcess) {
  EnterFolder(folder);
  WriteFixtureLevels(3, 3, 3, 60);
  WriteWholeFile(folder + "/lesson.txt", LessonScript(cycles));
  ::unlink((folder + "/TAV.BIL").c_str());
  Lesson lesson;
  lesson.run = inProcess ? RunProgramInChild(folder, folder + "/lesson.txt", {})
                         : RunBinary(folder, folder + "/lesson.txt", {});
  std::vector<LogRun> runs;
  lesson.fault = CheckResultsLog(ReadWholeFile(folder + "/TAV.BIL"), &runs);
  if (lesson.fault.empty() && runs.size() != 1) lesson.fault = "not one run in the log";
  if (lesson.fault.empty()) lesson.logged = runs[0];
  return lesson;
}

// An hour of wrong answers at level 4 runs the points past what their counter holds: they
// must stop at its bound, not come back round as a high score.
TEST(Soak, PointsStopAtTheCountersBounds) {
  StartHeadless("");
  Level = 4;
  Points = -32760;
  CountPlacement(false);
  EXPECT_EQ(Points, -32768);
  CountPlacement(false);
  EXPECT_EQ(Points, -32768);
  CountPlacement(true);
  EXPECT_EQ(Points, -32748);
  Points = 32760;
  CountPlacement(true);
  EXPECT_EQ(Points, 32767);
}

void ExpectWholeLesson(const Lesson& lesson, int objects) {
  EXPECT_EQ(lesson.run.code, 0) << lesson.run.err;
  EXPECT_FALSE(lesson.run.timedOut);
  EXPECT_EQ(lesson.fault, "");
  EXPECT_TRUE(lesson.logged.complete);
  EXPECT_GE(lesson.logged.total.objects, objects);
}

// Every box that saved the screen under it gave its block back: after a hundred objects
// and after a thousand, the same blocks are held at the end (the score box's, taken for
// the whole run). The points have long reached their bound by then.
TEST(Soak, AThousandObjectsInOneRunHoldNoMoreThanAHundred) {
  const std::string folder = TempFolder();
  const Lesson hundred = RunLesson(folder, 5, true);
  ExpectWholeLesson(hundred, 100);
  const Lesson thousand = RunLesson(folder, 50, true);
  ExpectWholeLesson(thousand, 1000);
  EXPECT_EQ(thousand.run.liveBlocks, hundred.run.liveBlocks);
  EXPECT_LE(thousand.run.liveBlocks, 1);
  // Within the six right placements of an object of level 4 from the bound.
  EXPECT_LE(thousand.logged.total.points, -32768 + 6 * 20);
  std::printf("soak: %d objects in %.2f s, %d objects in %.2f s (%.2f and %.2f ms an object)\n",
              hundred.logged.total.objects, hundred.run.seconds, thousand.logged.total.objects, thousand.run.seconds,
              1000.0 * hundred.run.seconds / hundred.logged.total.objects,
              1000.0 * thousand.run.seconds / thousand.logged.total.objects);
  RemoveFolder(folder);
}

// The program's peak resident memory after a thousand objects is that after a hundred.
TEST(Soak, ResidentMemoryStaysFlatOverAThousandObjects) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine: the leak checker covers this build";
#endif
  const std::string folder = TempFolder();
  const Lesson hundred = RunLesson(folder, 5, false);
  ExpectWholeLesson(hundred, 100);
  const Lesson thousand = RunLesson(folder, 50, false);
  ExpectWholeLesson(thousand, 1000);
  EXPECT_LT(thousand.run.maxRssKb - hundred.run.maxRssKb, 1024);
  std::printf("soak, the program: peak %ld kB after %d objects (%.2f s), %ld kB after %d objects (%.2f s)\n",
              hundred.run.maxRssKb, hundred.logged.total.objects, hundred.run.seconds, thousand.run.maxRssKb,
              thousand.logged.total.objects, thousand.run.seconds);
  RemoveFolder(folder);
}

}  // namespace
