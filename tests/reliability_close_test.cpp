// The window closed at any screen (the scripted backend's `close`, which the SDL window
// delivers for its close button and for SIGTERM): the run ends as a confirmed Quit ends
// it, without the screens that would wait for a pupil who has gone. The log then holds
// what a Quit at that moment would have left in it: nothing before the name, the header
// alone before the first level, the whole run with its totals afterwards; never a line
// twice. The real binary runs each case.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reliability_support.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/run_folder_test.h"

namespace {

// Three attempts of the first object, each with the click that closes a box: the pupil
// is back at the view selection.
std::string ThreeAttempts() { return StartLines(1) + FirstLines(SweepLines(), 9); }

// The same thumbnail tried on places until three in a row are wrong: the warning box is
// up, and the later clicks, none on its OK, leave it there.
std::string ToTheWarning() {
  return StartLines(1) + "click 592 148\nclick 162 276\nclick 592 148\nclick 282 276\nclick 592 148\nclick 402 276\n" +
         "click 592 148\nclick 522 276\n";
}

enum class Left { Nothing, Header, WholeRun };

struct CloseCase {
  const char* screen;
  std::string script;  // up to the close
  Left left;
};

class WindowClosed : public RunFolderTest {
 protected:
  ChildResult Run(const std::string& script) {
    std::error_code ignored;
    std::filesystem::remove(Path("end.png"), ignored);
    WriteWholeFile(Path("TAV.BIL"), EarlierRun());
    WriteWholeFile(Path("script.txt"), script);
    ChildOptions options;
    options.env["TAV_TONES"] = Path("tones.txt");
    std::filesystem::remove(Path("tones.txt"), ignored);
    return RunBinary(folder, Path("script.txt"), options);
  }
  std::string Log() const { return ReadWholeFile(Path("TAV.BIL")); }
};

TEST_F(WindowClosed, AtEveryScreenTheRunEndsAsAQuitWithItsResultsLogged) {
  const CloseCase cases[] = {
      {"title screen", "", Left::Nothing},
      {"name box", "click 485 370\ntype ELE\n", Left::Nothing},
      {"level screen, before the first level", "click 485 370\ntype ELEVE\nkey Enter\n", Left::Header},
      {"level list during an object", ThreeAttempts() + "click 88 14\n", Left::WholeRun},
      {"view selection", ThreeAttempts(), Left::WholeRun},
      {"place selection", ThreeAttempts() + "click 510 72\n", Left::WholeRun},
      {"quit box", ThreeAttempts() + "click 20 14\n", Left::WholeRun},
      {"warning box", ToTheWarning(), Left::WholeRun},
      {"results screen", StartLines(1) + SweepLines() + "click 340 245\nclick 20 14\nclick 277 235\n",
       Left::WholeRun},
  };
  for (const CloseCase& c : cases) {
    const ChildResult run = Run(c.script + "shot before-close\nclose\n");
    EXPECT_EQ(run.code, 0) << c.screen << "\n" << run.err;
    EXPECT_TRUE(std::filesystem::exists(Path("before-close.png"))) << c.screen << ": the close was not reached";
    EXPECT_FALSE(std::filesystem::exists(Path("end.png"))) << c.screen << ": the program waited on after the close";
    const std::string log = Log();
    ASSERT_EQ(log.compare(0, EarlierRun().size(), EarlierRun()), 0) << c.screen;
    std::vector<LogRun> runs;
    ASSERT_EQ(CheckResultsLog(log, &runs), "") << c.screen << "\n" << log;
    ASSERT_EQ(runs.size(), c.left == Left::Nothing ? 1u : 2u) << c.screen << "\n" << log;
    if (c.left == Left::Nothing) continue;
    EXPECT_EQ(runs[1].name, "ELEVE") << c.screen;
    EXPECT_EQ(runs[1].complete, c.left == Left::WholeRun) << c.screen << "\n" << log;
    EXPECT_EQ(runs[1].levels.empty(), c.left == Left::Header) << c.screen << "\n" << log;
  }
}

// The strict reading above holds the run's sums together; these say that the lines are
// the very ones a confirmed Quit writes at the same moment, and that the close after the
// results adds nothing to them.
TEST_F(WindowClosed, TheLogIsTheOneAConfirmedQuitLeaves) {
  struct Same {
    const char* screen;
    std::string closed;
    std::string quit;
  };
  const std::string results = StartLines(1) + SweepLines() + "click 340 245\nclick 20 14\nclick 277 235\n";
  const Same cases[] = {
      {"view selection", ThreeAttempts() + "close\n", ThreeAttempts() + QuitLines()},
      {"warning box", ToTheWarning() + "close\n", ToTheWarning() + "click 320 244\n" + QuitLines()},
      {"results screen", results + "close\n", results + "click 320 377\n"},
  };
  for (const Same& c : cases) {
    ASSERT_EQ(Run(c.quit).code, 0) << c.screen;
    const std::string quit = Log();
    ASSERT_EQ(Run(c.closed).code, 0) << c.screen;
    EXPECT_EQ(Log(), quit) << c.screen;
  }
  // The warning case is one: its three wrong placements sounded their low tones.
  Run(ToTheWarning() + "close\n");
  const std::string tones = ReadWholeFile(Path("tones.txt"));
  size_t low = 0;
  for (size_t at = tones.find("80 400"); at != std::string::npos; at = tones.find("80 400", at + 1)) ++low;
  EXPECT_GE(low, 3u) << tones;
}

// The pupil goes away minutes after the last placement, and the window is closed: the
// totals count the minutes to the close, as a Quit at that moment would, not those of
// the last points box drawn.
TEST_F(WindowClosed, TheMinutesAreThoseToTheClose) {
  const struct {
    const char* screen;
    std::string script;
  } screens[] = {{"view selection", ThreeAttempts()}, {"warning box", ToTheWarning()}};
  for (const auto& at : screens) {
    for (const int minutes : {0, 3, 7}) {
      SCOPED_TRACE(std::string(at.screen) + ", " + std::to_string(minutes) + " minutes later");
      ASSERT_EQ(Run(at.script + "wait " + std::to_string(minutes * 60000) + "\nclose\n").code, 0);
      std::vector<LogRun> runs;
      ASSERT_EQ(CheckResultsLog(Log(), &runs), "") << Log();
      ASSERT_EQ(runs.size(), 2u);
      EXPECT_EQ(runs[1].total.minutes, minutes) << Log();
      ASSERT_EQ(runs[1].levels.size(), 1u);
      EXPECT_EQ(runs[1].levels[0].counts.minutes, minutes) << Log();
    }
  }
}

}  // namespace
