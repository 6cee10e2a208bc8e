// The guided mode in whole runs of the real program, played once with the mouse and once
// with the keyboard pointer: a wrong placement explained with the right place marked, the
// direction of a view asked for on its thumbnail, the points as in any run, the mark in
// the results log, and tav-bilan reading it back from the file the run wrote.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e_driver.h"
#include "exercise/guided_placement.h"
#include "platform/cp437.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "support/level_shots.h"
#include "support/tav_run_test.h"

namespace {

int OtherCode(int code) { return code == 7 ? 2 : code + 1; }

HitBox OkOfExplanation(int held, int chosen) {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ExplanationOkArea(static_cast<int16_t>(held), static_cast<int16_t>(chosen), x1, y1, x2, y2);
  return {x1, y1, x2, y2};
}

int Marks(const std::vector<int>& shot, const HitBox& b) { return CountInShot(shot, ColorSelection, b.x1, b.y1, b.x2, b.y2); }

const HitBox PerspectiveBox{10, 37, 174, 199};

class GuidedRun : public TavRunTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TavRunTest::SetUp();
    if (!HasFatalFailure()) Levels(1, 1, 1, 1);
  }
  // The point validated with "?" in keyboard mode, or the right button in mouse mode.
  void AskAbout(const HitBox& box) {
    if (!run.keyboard) {
      int x = 0, y = 0;
      ASSERT_TRUE(ClickPoint(box, x, y));
      SendScript(run, "press " + std::to_string(x) + " " + std::to_string(y) + " right\nrelease\n");
      return;
    }
    const std::vector<int> shot = TakeShot(run, "ask-pointer");
    int x = 0, y = 0;
    ASSERT_TRUE(FindKeyboardPointer(shot, x, y));
    SendScript(run, PointerKeys(x, y, box) + "key ?\n");
  }
};

TEST_P(GuidedRun, WrongPlacementsAreExplainedAndTheRunIsMarked) {
  const bool keyboard = GetParam();
  ASSERT_TRUE(StartTavRun(run, folder, keyboard ? std::vector<std::string>{"c", "guide"} : std::vector<std::string>{"guide"}));
  StartExercises(run, 1);
  ThumbView views[7];
  ReadThumbnails(TakeShot(run, "start"), views);
  const int held = views[1].code, wrong = OtherCode(held);
  ASSERT_GE(held, 2) << Err();

  // The direction of the second thumbnail's view, asked for: an arrow on the perspective.
  AskAbout(ThumbBox(2));
  const std::vector<int> arrow = LookAt(run, "arrow");
  EXPECT_GT(Marks(arrow, PerspectiveBox), 200) << Err();
  ClickIn(run, PlaceBoxOf(2));  // any point puts the perspective back
  EXPECT_EQ(Marks(LookAt(run, "arrow-gone"), PerspectiveBox), 0);

  // First wrong try: the box, the right place marked while it is open, gone after.
  ClickIn(run, ThumbBox(1));
  ClickIn(run, PlaceBoxOf(wrong));
  const std::vector<int> box = LookAt(run, "first-box");
  EXPECT_GT(Marks(box, PlaceBoxOf(held)), 500);
  const HitBox ok = OkOfExplanation(held, wrong);
  EXPECT_EQ(ShotPixel(box, ok.x1 + 25, ok.y1 + 11), ColorFace) << "no OK button where the box has it";
  ClickIn(run, ok);
  EXPECT_EQ(Marks(LookAt(run, "first-gone"), PlaceBoxOf(held)), 0);
  // Second wrong try with the same view: the place stays marked after the box.
  ClickIn(run, ThumbBox(1));
  ClickIn(run, PlaceBoxOf(wrong));
  ClickIn(run, ok);
  EXPECT_GT(Marks(LookAt(run, "second-kept"), PlaceBoxOf(held)), 500);
  ASSERT_TRUE(PlaceRemainingViews(run, "rest")) << Err();
  ClickIn(run, PromotionOkBox());
  ClickIn(run, QuitBox());
  ClickIn(run, ConfirmOkBox());
  const std::vector<int> results = LookAt(run, "results");
  ClickIn(run, ResultsOkBox());
  ASSERT_EQ(WaitTavEnd(run), 0) << Err();
  if (!keyboard) {
    std::error_code ignored;
    std::filesystem::copy_file(folder + "/results.png", LevelShotFolder() + "/review-results-guided.png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
  // "mode guidé" under the title of the results: dark pixels where a run without it has none.
  EXPECT_GT(CountInShot(results, ColorEmphasis, 300, 137, 360, 147), 10);

  // The points of any run: six right placements and two wrong ones at level 1.
  const std::vector<std::string> log = TextLines(ReadWholeFile(folder + "/TAV.BIL"));
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[2], Cp("  Mode guidé"));
  EXPECT_EQ(log[3].rfind(" Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:", 0), 0u) << log[3];

  // tav-bilan reads the file the run wrote, and says the run was guided.
  const std::string command = "cd '" + folder + "' && '" + std::string(TAV_BILAN_BINARY) +
                              "' --csv BILAN.csv TAV.BIL >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadWholeFile(folder + "/err.txt");
  const std::vector<std::string> csv = TextLines(ReadWholeFile(folder + "/BILAN.csv"));
  ASSERT_EQ(csv.size(), 2u);
  const std::string mode = ";guidé";
  EXPECT_EQ(csv[1].substr(csv[1].size() - mode.size()), mode);
  EXPECT_EQ(ReadWholeFile(folder + "/err.txt"), "");
}

// Without the option nothing of it shows: no box, no arrow, no mark in the log.
TEST_P(GuidedRun, WithoutTheOptionTheRunIsAsEver) {
  const bool keyboard = GetParam();
  ASSERT_TRUE(StartTavRun(run, folder, keyboard ? std::vector<std::string>{"c"} : std::vector<std::string>{}));
  StartExercises(run, 1);
  ThumbView views[7];
  ReadThumbnails(TakeShot(run, "start"), views);
  const int held = views[1].code;
  ASSERT_GE(held, 2) << Err();
  if (keyboard) {
    // "?" is no key of the pointer: it neither validates nor moves.
    const std::vector<int> before = LookAt(run, "before-ask");
    SendScript(run, "key ?\n");
    EXPECT_EQ(LookAt(run, "after-ask"), before);
  } else {
    AskAbout(ThumbBox(2));
    EXPECT_EQ(Marks(LookAt(run, "no-arrow"), PerspectiveBox), 0);
  }
  ClickIn(run, ThumbBox(1));
  ClickIn(run, PlaceBoxOf(OtherCode(held)));
  const std::vector<int> after = LookAt(run, "no-box");
  EXPECT_EQ(Marks(after, PlaceBoxOf(held)), 0);
  ClickIn(run, QuitBox());
  ClickIn(run, ConfirmOkBox());
  ClickIn(run, ResultsOkBox());
  ASSERT_EQ(WaitTavEnd(run), 0) << Err();
  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  EXPECT_EQ(log.find("Mode"), std::string::npos);
  EXPECT_NE(log.find("Mauvais:   1"), std::string::npos);
}

// The help turns to the unfolding page; each validation, Enter in keyboard mode or a
// click, shows the next step, and the last one gives the exercise back as it was.
TEST_P(GuidedRun, TheHelpUnfoldsOneStepAtEachValidation) {
  const bool keyboard = GetParam();
  ASSERT_TRUE(StartTavRun(run, folder, keyboard ? std::vector<std::string>{"c", "guide"} : std::vector<std::string>{"guide"}));
  StartExercises(run, 1);
  const std::string validate = keyboard ? "key Enter\n" : "click 300 300\n";
  const std::vector<int> before = LookAt(run, "before-help");
  ClickIn(run, HelpBox());
  SendScript(run, validate);  // the help's panels, then the unfolding page
  std::vector<std::vector<int>> steps;
  for (int step = 0; step < 6; ++step) {
    steps.push_back(LookAt(run, "step" + std::to_string(step)));
    ASSERT_FALSE(steps.back().empty()) << Err();
    if (step > 0) {
      EXPECT_NE(steps[step], steps[step - 1]) << step;
    }
    SendScript(run, validate);
  }
  const std::vector<int> after = LookAt(run, "after-help");
  ASSERT_FALSE(after.empty());
  int changed = 0;
  for (int y = 0; y < 455; ++y)
    for (int x = 0; x < 640; ++x) changed += ShotPixel(before, x, y) != ShotPixel(after, x, y);
  EXPECT_EQ(changed, 0) << "the exercise is not back as it was";
}

// Keys and clicks of both buttons hammered anywhere, "?" among them, through the boxes,
// the arrow and the help's unfolding page: the program never crashes nor hangs, and a
// run that ends leaves a closed log.
TEST_P(GuidedRun, NoSequenceOfInputCrashesTheGuidedMode) {
  static const char* const keys[] = {"Enter", "Space", "Escape", "Up",  "Down", "Left", "Right",
                                     "PageUp", "PageDown", "Home", "End", "?",    "a"};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    std::error_code ignored;
    std::filesystem::remove(folder + "/feed", ignored);
    std::filesystem::remove(folder + "/TAV.BIL", ignored);
    std::filesystem::remove(folder + "/tones.txt", ignored);
    TavRun hammered;
    ASSERT_TRUE(StartTavRun(hammered, folder,
                            GetParam() ? std::vector<std::string>{"c", "guide"} : std::vector<std::string>{"guide"}));
    ClickIn(hammered, SuiteBox());
    SendScript(hammered, "type ELEVE\nkey Enter\n");
    ClickIn(hammered, LevelRowBox(1));
    std::mt19937 random(seed);
    std::string script;
    for (int i = 0; i < 3000; ++i) {
      const auto kind = random() % 1000, x = 10 + random() % 620, y = 30 + random() % 440;
      const std::string point = std::to_string(x) + " " + std::to_string(y);
      if (kind < 400) script += "click " + point + "\n";
      else if (kind < 550) script += "press " + point + " right\nrelease\n";
      else if (kind < 580) script += "click 618 14\n";  // Aide
      else if (kind < 999) script += std::string("key ") + keys[random() % (sizeof keys / sizeof keys[0])] + "\n";
      else script += "click 20 14\n";  // Quit, now and then
    }
    SendScript(hammered, script);
    const int code = EndTavRun(hammered);
    const std::string log = ReadWholeFile(folder + "/TAV.BIL");
    if (code == 3) {
      EXPECT_NE(log.find(Cp("  Mode guidé")), std::string::npos) << "seed " << seed;
    }
    EXPECT_TRUE(code == 0 || code == 3) << "seed " << seed << ": exit code " << code << "\n"
                                        << ReadWholeFile(folder + "/stderr.txt");
    if (code == 0) {
      EXPECT_EQ(log.size() >= 80 ? log.substr(log.size() - 80) : "", std::string(78, '\xC4') + "\r\n") << "seed " << seed;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, GuidedRun, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& mode) { return mode.param ? "Keyboard" : "Mouse"; });

}  // namespace
