// Whole runs of the real program on each display class, by mouse and by keyboard: every
// screen a run can show is reached and left the way a pupil would, looking at the screen,
// and the run ends by itself with its results log. A 350-line screen is shorter than the
// layout, and the black-and-white display has its own scheme; neither may trap the pupil.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "e2e_driver.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"
#include "support/level_fixture.h"

namespace {

struct DisplayRun {
  const char* display;
  bool keyboard;
};

std::string Name(const DisplayRun& r) { return std::string(r.display) + (r.keyboard ? "Keyboard" : "Mouse"); }

int Area(const HitBox& b) { return (b.x2 - b.x1 - 1) * (b.y2 - b.y1 - 1); }

// A button is shown where it is hit: its face fills most of its inside (the caption
// takes the rest), all of it on the screen.
bool ButtonShown(const std::vector<int>& shot, const HitBox& b) {
  return CountInShot(shot, ColorFace, b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2) * 2 > Area(b);
}

// A message box at (215, y): its title bar.
bool MessageBoxShown(const std::vector<int>& shot, int y) {
  const HitBox bar{218, y + 3, 432, y + 30};
  return CountInShot(shot, ColorTitleBar, bar.x1 + 3, bar.y1 + 3, bar.x2 - 3, bar.y2 - 3) * 10 > Area(bar) * 7;
}

int Differences(const std::vector<int>& a, const std::vector<int>& b, const HitBox& box) {
  int n = 0;
  for (int y = box.y1; y <= box.y2; ++y)
    for (int x = box.x1; x <= box.x2; ++x) n += ShotPixel(a, x, y) != ShotPixel(b, x, y);
  return n;
}

int OtherCode(int code) { return code == 7 ? 2 : code + 1; }

std::vector<std::string> LogLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.back() != '\r') return {};  // every line ends CR LF
    line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class DisplayRuns : public ::testing::TestWithParam<DisplayRun> {
 protected:
  void SetUp() override {
    PrepareDriver(GetParam().display);
    folder = TempFolder();
    ASSERT_FALSE(folder.empty());
    for (int k = 1; k <= 4; ++k) WriteFixtureLevel(folder + "/TAV" + std::to_string(k) + ".NBR", 1);
    std::vector<std::string> args;
    if (GetParam().keyboard) args.push_back("c");
    ASSERT_TRUE(StartTavRun(run, folder, args));
  }
  void TearDown() override {
    EndTavRun(run);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string Err() const { return ReadWholeFile(folder + "/stderr.txt"); }
  std::vector<int> Look(const std::string& name) {
    std::vector<int> shot = LookAt(run, name);
    EXPECT_FALSE(shot.empty()) << "the program ended before " << name << ": " << Err();
    return shot;
  }

  // The button shown where the driver aims, then validated.
  void Press(const std::string& name, const HitBox& button) {
    const std::vector<int> shot = Look(name);
    EXPECT_TRUE(ButtonShown(shot, button)) << name << " is not on the screen where it is hit";
    ClickIn(run, button);
  }

  // Opens a help page, and closes it by validating anywhere.
  void VisitHelp(const std::string& name) {
    const std::vector<int> before = Look(name + "-before");
    ClickIn(run, HelpBox());
    const std::vector<int> help = Look(name);
    EXPECT_GT(Differences(before, help, {8, 203, 176, 340}), 1000) << name << " is not shown";
    ClickIn(run, {250, 2, 390, 26});
    EXPECT_EQ(Differences(before, Look(name + "-closed"), {8, 35, 630, 300}), 0) << name << " left a trace";
  }

  // Taken where the last screen left the keyboard pointer.
  void VisitScoreBox() {
    const std::vector<int> before = TakeShot(run, "score-closed");
    ClickIn(run, ScoreButtonBox());
    const std::vector<int> open = Look("score-open");
    const HitBox close = ScoreCloseBox();
    const HitBox box{475, close.y1 - 1, 626, close.y1 + 101};
    EXPECT_GT(Differences(before, open, box), 5000) << "the score box is not on the screen";
    EXPECT_EQ(CountInShot(open, -2, box.x1, box.y1, box.x2, box.y2), 0) << "the score box runs off the screen";
    ClickIn(run, close);
    // All of it: on a short screen the box crosses the bottom band, which the screens
    // before had drawn over in places. The keyboard pointer, left on the close button,
    // is not the box's.
    const std::vector<int> shut = Look("score-shut");
    const HitBox pointer{close.x1 - 1, close.y1 - 1, close.x2 + 16, close.y2 + 16};
    EXPECT_EQ(Differences(before, shut, box) - (GetParam().keyboard ? Differences(before, shut, pointer) : 0), 0);
  }

  // Four wrong placements of the first view: a warning after the third and the fourth.
  void WrongPlacementsAndWarnings(int thumb, int code) {
    for (int n = 1; n <= 4; ++n) {
      ClickIn(run, ThumbBox(thumb));
      ClickIn(run, PlaceBoxOf(OtherCode(code)));
      if (n < 3) continue;
      const std::vector<int> warning = Look("warning-" + std::to_string(n));
      EXPECT_TRUE(MessageBoxShown(warning, 155)) << "no warning after wrong placement " << n;
      ClickIn(run, WarningOkBox());
    }
  }

  void QuitCancelled() {
    ClickIn(run, QuitBox());
    EXPECT_TRUE(MessageBoxShown(TakeShot(run, "quit"), 155)) << "no quit confirmation";
    ClickIn(run, ConfirmCancelBox());
  }

  std::string folder;
  TavRun run;
};

TEST_P(DisplayRuns, EveryScreenIsReachedAndLeft) {
  Press("title", SuiteBox());
  SendScript(run, "type ELEVE\nkey Enter\n");
  Look("introduction");
  ClickIn(run, LevelRowBox(1));

  ThumbView views[7];
  const std::vector<int> exercise = Look("exercise");
  ReadThumbnails(exercise, views);
  for (int k = 1; k <= 6; ++k) ASSERT_TRUE(views[k].code >= 2 && views[k].code <= 7) << "thumbnail " << k;
  VisitHelp("help-1");
  ClickIn(run, ThumbBox(1));
  VisitHelp("help-2");
  ClickIn(run, PlaceBoxOf(views[1].code));
  WrongPlacementsAndWarnings(2, views[2].code);
  QuitCancelled();  // which leaves the keyboard pointer on a row ending in 5
  VisitScoreBox();
  ASSERT_TRUE(PlaceRemainingViews(run, "level-1")) << Err();
  for (int level = 2; level <= 4; ++level) {
    EXPECT_TRUE(MessageBoxShown(Look("promotion-" + std::to_string(level)), 155));
    ClickIn(run, PromotionOkBox());
    ASSERT_TRUE(PlaceRemainingViews(run, "level-" + std::to_string(level))) << Err();
  }
  EXPECT_TRUE(MessageBoxShown(Look("end-of-work"), 115));
  ClickIn(run, EndOfWorkOkBox());
  Press("results", ResultsOkBox());
  ASSERT_EQ(WaitTavEnd(run), 0) << Err();

  const std::vector<std::string> log = LogLines(ReadWholeFile(folder + "/TAV.BIL"));
  const std::string rule(78, '\xC4');
  const std::string counts = "   Bon: +([0-9]+)  Mauvais: +([0-9]+)  Points: +(-?[0-9]+)  Temps: +[0-9]+mn   Nb Objet: +([0-9]+)";
  const std::regex header(" ELEVE    [A-Za-z]+  le  [0-9]+/[0-9]+/[0-9]{4}  \x85 [ 0-9]{2}:[ 0-9]{2} ");
  ASSERT_EQ(log.size(), 12u) << "not a whole log";
  EXPECT_TRUE(std::regex_match(log[0], header)) << log[0];
  EXPECT_EQ(log[1], rule);
  const char* const levels[4][3] = {{"6", "4", "10"}, {"6", "0", "60"}, {"6", "0", "90"}, {"6", "0", "120"}};
  for (int k = 0; k < 4; ++k) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(log[2 + k], m, std::regex(" Niveau " + std::to_string(k + 1) + counts))) << log[2 + k];
    EXPECT_EQ(m[1], levels[k][0]);
    EXPECT_EQ(m[2], levels[k][1]);
    EXPECT_EQ(m[3], levels[k][2]);
    EXPECT_EQ(m[4], "1");
  }
  EXPECT_EQ(log[6], "");
  std::smatch total;
  ASSERT_TRUE(std::regex_match(log[7], total, std::regex("  Total :" + counts))) << log[7];
  EXPECT_EQ(total[1], "24");
  EXPECT_EQ(total[2], "4");
  EXPECT_EQ(total[3], "280");
  EXPECT_EQ(total[4], "4");
  EXPECT_EQ(log[8], "");
  EXPECT_TRUE(std::regex_match(log[9], std::regex("  SCORE : +[0-9]+"))) << log[9];
  EXPECT_EQ(log[10], "");
  EXPECT_EQ(log[11], rule);
}

// On the exercise screen the keyboard pointer keeps the last digit of its row: Page Up
// leaves it on 10, Page Down on its lowest stop. From both, Down as far as it goes and
// then along the bottom to the "?" button, Enter opens the score box.
class KeyboardDisplayRuns : public DisplayRuns {};

TEST_P(KeyboardDisplayRuns, ScoreButtonIsReachedFromThePageKeysRows) {
  StartExercises(run, 1);
  const HitBox button = ScoreButtonBox();
  const int lefts = (MaxX - 20 - (button.x1 + button.x2) / 2 + 5) / 10;
  const std::string along = Repeat("key End\n", 12) + Repeat("key Left\n", lefts) + "key Enter\n";
  for (const char* page : {"PageUp", "PageDown"}) {
    const std::vector<int> before = LookAt(run, std::string("before-") + page);
    SendScript(run, Repeat(std::string("key ") + page + "\n", 9) + Repeat("key Down\n", 48) + along);
    const std::vector<int> open = Look(std::string("open-") + page);
    const HitBox close = ScoreCloseBox();
    EXPECT_GT(Differences(before, open, {475, close.y1 - 1, 626, close.y1 + 101}), 5000)
        << "Enter on the score button after " << page << " did not open the score box";
    ClickIn(run, close);
  }
}

// Quit at the title ends the run at once, on every display.
TEST_P(DisplayRuns, QuitAtTheTitleEndsTheRun) {
  ClickIn(run, QuitBox());
  ASSERT_EQ(WaitTavEnd(run), 0) << Err();
  EXPECT_FALSE(std::filesystem::exists(folder + "/TAV.BIL"));
}

// A confirmed quit from the exercise shows the results, whose button ends the run.
TEST_P(DisplayRuns, QuitConfirmedFromTheExerciseEndsAtTheResults) {
  StartExercises(run, 2);
  ClickIn(run, QuitBox());
  ClickIn(run, ConfirmOkBox());
  Press("results", ResultsOkBox());
  ASSERT_EQ(WaitTavEnd(run), 0) << Err();
  const std::vector<std::string> log = LogLines(ReadWholeFile(folder + "/TAV.BIL"));
  ASSERT_EQ(log.size(), 9u);
  EXPECT_EQ(log[2].substr(0, 9), " Niveau 2");
  EXPECT_EQ(log.back(), std::string(78, '\xC4'));
}

INSTANTIATE_TEST_SUITE_P(Classes, DisplayRuns,
                         ::testing::Values(DisplayRun{"vga", false}, DisplayRun{"vga", true}, DisplayRun{"ega", false},
                                           DisplayRun{"ega", true}, DisplayRun{"other", false},
                                           DisplayRun{"other", true}),
                         [](const ::testing::TestParamInfo<DisplayRun>& r) { return Name(r.param); });
INSTANTIATE_TEST_SUITE_P(Classes, KeyboardDisplayRuns,
                         ::testing::Values(DisplayRun{"vga", true}, DisplayRun{"ega", true}, DisplayRun{"other", true}),
                         [](const ::testing::TestParamInfo<DisplayRun>& r) { return Name(r.param); });

}  // namespace
