#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "dialogs/help_screens.h"
#include "platform/graphics.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

// The help leaves the screen as it found it, but for the hint field that its caller rewrites.
int DifferencesOutsideHint(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
  return ChangesOutside(before, after, 5, 460, 479, 477);
}

void StartExerciseBackground(const std::string& script, bool mouse) {
  StartHeadless(script);
  ShotsIntoTestFolder();
  MouseMode = mouse;
  DrawDesktop();
  DrawExerciseScreen();
  // The selections write their hint before they wait: the help finds the style it leaves.
  ShowHint("");
}

class HelpPage : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(HelpPage, LeavesTheExerciseScreenAsItFoundIt) {
  const int page = GetParam();
  StartExerciseBackground("shot review-help-page" + std::to_string(page) + "\nclick 300 300\n", true);
  const std::vector<uint8_t> before = Screen();
  const int blocks = LiveImageBlocks();
  ShowHelp(static_cast<int16_t>(page));
  EXPECT_EQ(DifferencesOutsideHint(before, Screen()), 0);
  EXPECT_EQ(LiveImageBlocks(), blocks) << "every saved block is freed";
}

TEST_P(HelpPage, KeyboardValidationAnywhereCloses) {
  const int page = GetParam();
  StartExerciseBackground("key Down\nkey Enter\n", false);
  PointerX = 600;
  PointerY = 14;
  const std::vector<uint8_t> before = Screen();
  ShowHelp(static_cast<int16_t>(page));
  EXPECT_EQ(DifferencesOutsideHint(before, Screen()), 0);
  EXPECT_EQ(PointerX, 600);
  EXPECT_EQ(PointerY, 24) << "the pointer keeps its last position";
}

INSTANTIATE_TEST_SUITE_P(BothPages, HelpPage, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& page) { return "Page" + std::to_string(page.param); });

TEST(HelpPages, PanelsStandWhereTheyExplain) {
  // Page 1 covers part of the layout under the thumbnails; page 2 leaves the thumbnails.
  StartExerciseBackground("click 300 300\n", true);
  const int thumbFace = Pix(420, 60);
  StartExerciseBackground("click 300 300\n", true);
  ShowHelp(2);
  EXPECT_EQ(Pix(420, 60), thumbFace);
}
