// Faults of the machine around the program: a log that cannot be written (read-only
// folder or file, a folder in its place, a full disk), level files taken away or damaged
// while the pupil works, and the program killed in the middle of a run. The real binary
// runs in each case; nothing already in the log may be lost, no line may be cut, and the
// run goes on or ends cleanly.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "levels/results_screen.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/script/script.h"
#include "pupil/results_log.h"
#include "reliability_support.h"
#include "screen/desktop.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/ordinary_user.h"
#include "support/run_folder_test.h"

namespace {

class Faults : public RunFolderTest {
 protected:
  ChildResult Run(const std::string& script, ChildOptions options = {}) {
    WriteWholeFile(Path("script.txt"), script);
    return RunBinary(folder, Path("script.txt"), options);
  }
  // A device in the log's place is not read: /dev/full gives zeros without end.
  std::string Log() const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(Path("TAV.BIL"), ignored) ? ReadWholeFile(Path("TAV.BIL")) : "";
  }
  // The lines that the runs' journals beside the log hold (without the note of where an
  // append of them was begun).
  std::vector<std::string> Journals() const {
    std::vector<std::string> held;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("TAV.BIL-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".run") {
        const std::string journal = ReadWholeFile(entry.path().string());
        held.push_back(journal.substr(0, journal.find('\0')));
      }
    }
    return held;
  }
  // The tones of a whole run: the same run sounds the same tones.
  std::string TonesOfWholeRun(ChildOptions options, bool logged = true) {
    const std::string tones = TempFolder() + "/tones.txt";
    options.env["TAV_TONES"] = tones;
    const ChildResult run = Run(logged ? WholeRun() : Unlogged(WholeRun()), options);
    EXPECT_EQ(run.code, 0) << run.err;
    return ReadWholeFile(tones);
  }
};

// The same run with and without a log: the same screens to the end, exit code 0.
TEST_F(Faults, LogThatCannotBeHadLeavesTheRunWholeAndTheFileAsItWas) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  struct Case {
    const char* what;
    void (*prepare)(const std::string& folder);
  };
  const Case cases[] = {
      {"read-only folder", [](const std::string& f) { ::chmod(f.c_str(), 0555); }},
      {"read-only log", [](const std::string& f) {
         WriteWholeFile(f + "/TAV.BIL", EarlierRun());
         ::chmod((f + "/TAV.BIL").c_str(), 0444);
       }},
      {"folder in the log's place", [](const std::string& f) { ::mkdir((f + "/TAV.BIL").c_str(), 0777); }},
      {"log on a full device", [](const std::string& f) { ::symlink("/dev/full", (f + "/TAV.BIL").c_str()); }},
      {"named pipe in the log's place", [](const std::string& f) {
         ::mkfifo((f + "/TAV.BIL").c_str(), 0666);
         ::chmod((f + "/TAV.BIL").c_str(), 0666);
       }},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    for (const char* level : {"TAV1.NBR", "TAV2.NBR", "TAV3.NBR", "TAV4.NBR"}) ::chmod(Path(level).c_str(), 0666);
    c.prepare(folder);
    const std::string before = Log();
    ChildOptions options;
    options.ordinaryUser = true;  // the superuser would write through read-only modes
    options.timeoutMs = 30000;
    const ChildResult run = Run(Unlogged(WholeRun()), options);
    EXPECT_EQ(run.code, 0) << c.what << "\n" << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("end.png"))) << c.what << ": the run did not reach its end";
    EXPECT_EQ(Log(), before) << c.what;
    std::error_code ignored;
    EXPECT_TRUE(std::filesystem::exists(Path("TAV.BIL"), ignored) || std::string(c.what) == "read-only folder");
    EXPECT_TRUE(Journals().empty()) << c.what;
  }
}

// Level files are only ever read, so a level the pupil may not write is played like any
// other: the run sounds the very tones of the same run on writable files (the high tones
// of right placements; no read error's low tone at the level list).
TEST_F(Faults, ReadOnlyLevelFilesArePlayedByAnOrdinaryUser) {
  if (const std::string why = OrdinaryUserUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string writable = TonesOfWholeRun({});
  ASSERT_NE(writable.find("900 "), std::string::npos);
  for (const char* level : {"TAV1.NBR", "TAV2.NBR", "TAV3.NBR", "TAV4.NBR"}) ::chmod(Path(level).c_str(), 0444);
  ::chmod(Path("TAV.BIL").c_str(), 0666);
  ChildOptions options;
  options.ordinaryUser = true;
  EXPECT_EQ(TonesOfWholeRun(options), writable);
  std::vector<LogRun> runs;
  ASSERT_EQ(CheckResultsLog(Log(), &runs), "");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[1].complete);
  EXPECT_EQ(runs[1].total.objects, runs[0].total.objects);
}

// The class's folder on a read-only share: the levels are played, the log is off.
TEST_F(Faults, LevelFilesOnAReadOnlyFileSystemArePlayed) {
  if (const std::string why = ReadOnlyMountUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string before = Log();
  ChildOptions options;
  options.readOnlyFolder = true;
  // The low tone of the box that says the results cannot be logged, then the exercises:
  // a level refused would give none of their high tones. The box's time on the clock
  // shuffles the views otherwise, so the tones are not those of the first run.
  const std::string tones = TonesOfWholeRun(options, false);
  EXPECT_EQ(tones.rfind("80 400\n", 0), 0u) << tones;
  size_t right = 0;
  for (size_t at = tones.find("900 35\n"); at != std::string::npos; at = tones.find("900 35\n", at + 1)) ++right;
  EXPECT_GE(right, 6u) << tones;
  EXPECT_EQ(Log(), before);
}

// The disk fills up at every point of the run's writing in turn. What was in the log
// stays; the run's lines are kept whole up to the point where the disk is full and none
// after it, and the run goes on to its end. They reach the log in one piece: at once
// when they fit, else with the next program started there once the disk has room.
TEST_F(Faults, DiskFullAtAnyPointOfTheLogKeepsWholeLinesOnly) {
  WriteWholeFile(Path("TAV.BIL"), EarlierRun());
  ASSERT_EQ(Run(WholeRun()).code, 0);
  const std::string complete = Log();
  const size_t earlier = EarlierRun().size();
  ASSERT_GT(complete.size(), earlier + 300);
  ASSERT_EQ(CheckResultsLog(complete), "");
  for (size_t extra = 0; earlier + extra < complete.size(); extra += 13) {
    WriteWholeFile(Path("TAV.BIL"), EarlierRun());
    ChildOptions options;
    options.fileSizeLimit = static_cast<long>(earlier + extra);
    const ChildResult run = Run(WholeRun(), options);
    EXPECT_EQ(run.code, 0) << "disk full after " << extra << " bytes of the run\n" << run.err;
    // What the run's journal could take; it reaches the log only if it fits there too.
    const std::string kept = WholeLinesWithin(complete.substr(earlier), earlier + extra);
    const bool fits = kept.size() <= extra;
    EXPECT_EQ(Log(), EarlierRun() + (fits ? kept : "")) << "disk full after " << extra << " bytes";
    EXPECT_EQ(Journals(), fits ? std::vector<std::string>{} : std::vector<std::string>{kept}) << extra;
    ASSERT_EQ(Run("close\n").code, 0);
    EXPECT_EQ(Log(), EarlierRun() + kept) << "disk full after " << extra << " bytes";
    EXPECT_EQ(CheckResultsLog(Log(), nullptr, true), "") << "disk full after " << extra << " bytes";
    EXPECT_TRUE(Journals().empty());
  }
}

// Killed at any moment (the machine switched off at the end of the lesson): once the next
// program has started there, the log holds the lines written so far, each whole, and
// nothing else.
TEST_F(Faults, KilledMidRunTheLogHoldsWholeLinesOfTheRun) {
  std::string script = StartLines(1);
  for (int i = 0; i < 12; ++i) script += SweepLines() + (i % 3 == 2 ? "click 88 14\nclick 88 38\n" : "");
  script += QuitLines();
  WriteWholeFile(Path("TAV.BIL"), EarlierRun());
  const ChildResult whole = Run(script);
  ASSERT_EQ(whole.code, 0) << whole.err;
  const std::string complete = Log();
  const auto length = std::chrono::duration<double>(whole.seconds);
  for (const int signal : {SIGKILL, SIGTERM}) {
    for (int step = 1; step <= 8; ++step) {
      WriteWholeFile(Path("TAV.BIL"), EarlierRun());
      WriteWholeFile(Path("script.txt"), script);
      const int pid = StartBinary(folder, Path("script.txt"), {});
      std::this_thread::sleep_for(length * step / 9);
      ::kill(pid, signal);
      FinishChild(pid, folder, {});
      ASSERT_EQ(Run("close\n").code, 0);
      EXPECT_TRUE(Journals().empty());
      const std::string log = Log();
      EXPECT_EQ(log, complete.substr(0, log.size())) << "signal " << signal << " at " << step << "/9";
      EXPECT_EQ(CheckResultsLog(log, nullptr, true), "") << "signal " << signal << " at " << step << "/9";
    }
  }
}

// A run fed through a pipe, so that the level files can be changed while it waits.
class WhileItRuns : public Faults {
 protected:
  void Start() {
    ASSERT_TRUE(MakeScriptPipe(folder, pipe));
    pid = StartBinary(folder, pipe.path, {});
    ASSERT_TRUE(OpenScriptPipe(pipe, pid));
  }
  // Feeds lines and waits until the program has carried them out and waits for more.
  void Reach(const std::string& lines, const std::string& mark) {
    ASSERT_TRUE(Feed(pipe, lines + "shot " + mark + "\n"));
    ASSERT_TRUE(WaitForFile(Path(mark + ".png"))) << "the program did not get to " << mark;
  }
  ChildResult End(const std::string& lines) {
    Feed(pipe, lines);
    CloseScriptPipe(pipe);
    const ChildResult result = FinishChild(pid, folder, {});
    pid = -1;  // waited for: its number may soon be another process's
    return result;
  }
  void TearDown() override {
    CloseScriptPipe(pipe);
    if (pid > 0) ::kill(pid, SIGKILL);
    FinishChild(pid, folder, {});
    Faults::TearDown();
  }
  ScriptPipe pipe;
  int pid = -1;
};

// Level 1 finished once its only object is done: the promotion must not open a level
// file that was taken away after the level list had checked the files.
TEST_F(WhileItRuns, NextLevelFileRemovedBeforeThePromotionEndsTheWorkCleanly) {
  WriteFixtureLevels(1, 2, 2, 2);
  Start();
  Reach(StartLines(1), "chosen");
  ASSERT_EQ(::unlink(Path("TAV2.NBR").c_str()), 0);
  // The sweep's clicks also answer the read error, the end of the work and the results.
  const ChildResult run = End(SweepLines() + SweepLines());
  EXPECT_EQ(run.code, 0) << run.err;
  std::vector<LogRun> runs;
  ASSERT_EQ(CheckResultsLog(Log(), &runs), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].complete);
  EXPECT_EQ(runs[0].total.objects, 1) << Log();
}

// The promotion box is up; behind it the next level's file, checked and opened, is cut
// short of one whole record. It then holds no object, and a level without objects is
// passed at once: a second promotion follows, and the run goes on, logged.
TEST_F(WhileItRuns, NextLevelFileCutShortDuringThePromotionIsPassedAsEmpty) {
  WriteFixtureLevels(1, 2, 2, 2);
  Start();
  // Between places 2 and 3, on the warning's OK but not on the promotion's, which stays up.
  std::string sweep = SweepLines();
  for (size_t at = sweep.find("340 245"); at != std::string::npos; at = sweep.find("340 245", at)) {
    sweep.replace(at, 7, "340 236");
  }
  Reach(StartLines(1) + sweep, "promotion");
  ASSERT_EQ(::truncate(Path("TAV2.NBR").c_str(), 2000), 0);
  // Both promotion boxes' OK, then Quit, its OK and the results' OK.
  const ChildResult run =
      End("click 320 252\nclick 320 252\nshot level-three\nclick 20 14\nclick 270 235\nclick 320 377\n");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(Path("level-three.png")));
  std::vector<LogRun> runs;
  ASSERT_EQ(CheckResultsLog(Log(), &runs), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].complete);
  EXPECT_EQ(runs[0].total.objects, 1);
  EXPECT_NE(Log().find(" Niveau 2   Bon:   0"), std::string::npos) << Log();
  EXPECT_NE(Log().find(" Niveau 3"), std::string::npos) << Log();
}

// The level's own file is replaced by damaged records while the pupil works on its first
// object: the next object cannot be read, and the work ends with the first one counted.
TEST_F(WhileItRuns, LevelFileDamagedDuringAnObjectEndsTheWorkCleanly) {
  WriteFixtureLevels(2, 2, 2, 2);
  Start();
  Reach(StartLines(1), "chosen");
  std::string damaged = FixtureLevelBytes(2);
  SetVisibleCount(damaged, 0, 2, 30000);
  SetVisibleCount(damaged, 1, 2, 30000);
  WriteWholeFile(Path("TAV1.NBR"), damaged);
  const ChildResult run = End(SweepLines() + SweepLines());
  EXPECT_EQ(run.code, 0) << run.err;
  std::vector<LogRun> runs;
  ASSERT_EQ(CheckResultsLog(Log(), &runs), "");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].complete);
  EXPECT_EQ(runs[0].total.objects, 1) << Log();
}

// The screen of a results panel shown with the log open or not.
std::vector<uint8_t> ResultsScreen(bool logOpen) {
  StartHeadless("");
  DrawDesktop();
  Level = 1;
  LogEnabled = logOpen;
  OpenResultsLog();
  ShowResults(0);
  return Screen();
}

// When the log could not be written, the results on the screen are all the teacher will
// get: the panel says so, inside the panel, where it stays until the pupil's OK.
TEST(UnloggedResults, ThePanelSaysTheResultsAreNotInTheLog) {
  const std::string folder = TempFolder();
  EnterFolder(folder);
  const std::vector<uint8_t> logged = ResultsScreen(true);
  const std::vector<uint8_t> unlogged = ResultsScreen(false);
  int changed = 0;
  for (size_t i = 0; i < logged.size(); ++i) {
    if (logged[i] == unlogged[i]) continue;
    const int x = static_cast<int>(i % 640), y = static_cast<int>(i / 640);
    EXPECT_TRUE(x > 221 && x < 459 && y > 140 && y < 178) << "changed outside the note's band: " << x << ", " << y;
    ++changed;
  }
  EXPECT_GT(changed, 100);
  SetTextStyle(SmallFont, HorizDir, 4);
  EXPECT_LE(229 + TextWidth(Cp("Résultats non notés dans TAV.BIL !")), 455);
  SaveShot("results-unlogged");
  EnterFolder("/");
  RemoveFolder(folder);
}

}  // namespace
