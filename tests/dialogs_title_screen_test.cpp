#include <string>

#include <gtest/gtest.h>

#include "app/run_state.h"
#include "dialogs/title_screen.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

void StartTitle(const std::string& script, bool mouse, const char* display = "vga") {
  StartHeadless(script, display);
  ShotsIntoTestFolder();
  MouseMode = mouse;
  DrawDesktop();
  ShowTitleScreen();
}

}  // namespace

TEST(TitleScreen, SuiteGoesOnAndErasesThePanel) {
  StartTitle("shot review-title-mouse\nclick 485 370\n", true);
  EXPECT_FALSE(QuitAtTitle);
  EXPECT_FALSE(RunOver);
  EXPECT_EQ(Pix(320, 200), ColorBackground) << "the title panel is painted over";
  EXPECT_EQ(Pix(2, 2), ColorHighlight) << "the Quit button stays for the name entry";
  EXPECT_NE(TodayDate.year, 0);
}

TEST(TitleScreen, EnterInMouseModeGoesOn) {
  StartTitle("key Enter\n", true);
  EXPECT_FALSE(QuitAtTitle);
  EXPECT_EQ(Pix(320, 200), ColorBackground);
}

TEST(TitleScreen, QuitEndsTheRun) {
  StartTitle("click 20 14\n", true);
  EXPECT_TRUE(QuitAtTitle);
  EXPECT_TRUE(RunOver);
  EXPECT_EQ(Pix(300, 200), ColorPanel) << "the panel stays: the program ends from here";
}

TEST(TitleScreen, ClicksOffTheButtonsAreIgnored) {
  // (300, 300) is inside the panel, (100, 40) on the bare desktop.
  StartTitle("click 300 300\nclick 100 40\nclick 485 370\n", true);
  EXPECT_FALSE(QuitAtTitle);
}

TEST(TitleScreen, KeyboardPointerReachesSuiteFromItsStart) {
  // From (400, 420): five Right and five Up steps stop on the button's left border (450),
  // which is outside it; one more Right step is inside.
  std::string script = "shot review-title-keyboard\n";
  for (int i = 0; i < 5; ++i) script += "key Right\nkey Up\n";
  script += "key Enter\nkey Right\nkey Enter\n";
  StartTitle(script, false);
  EXPECT_FALSE(QuitAtTitle);
  EXPECT_EQ(PointerX, 460);
  EXPECT_EQ(PointerY, 370);
}

TEST(TitleScreen, EnterAtTheKeyboardStartDoesNothing) {
  StartTitle("key Enter\nkey Enter\nkey Home\nkey Home\nkey Home\nkey Home\nkey Home\nkey Home\nkey Home\n"
             "key PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey Enter\n",
             false);
  EXPECT_TRUE(QuitAtTitle) << "the pointer at (10, 10) is on Quit";
}

// On 350 lines the button laid out at rows 360 to 380 is raised to end 10 rows above the
// last one, and the keyboard pointer starts in sight, on its lowest stop, beside it.
TEST(TitleScreen, SuiteIsOnTheScreenOfEveryDisplay) {
  const struct {
    const char* display;
    int top, bottom, pointerY;
  } displays[] = {{"vga", 360, 380, 420}, {"other", 360, 380, 420}, {"ega", 319, 339, 329}};
  for (const auto& d : displays) {
    for (bool mouse : {true, false}) {
      SCOPED_TRACE(std::string(d.display) + (mouse ? " mouse" : " keyboard"));
      const int middle = (d.top + d.bottom) / 2;
      // A click just above the button, then inside it; or the keys from the pointer's start.
      std::string script = mouse ? "click 485 " + std::to_string(d.top - 4) + "\n" : "key Enter\n";
      script += mouse ? "click 485 " + std::to_string(middle) + "\n" : "";
      int y = d.pointerY;
      if (!mouse) {
        for (int i = 0; i < 6; ++i) script += "key Right\n";
        for (; y > middle + 5; y -= 10) script += "key Up\n";
        script += "key Enter\n";
      }
      StartTitle(script, mouse, d.display);
      EXPECT_FALSE(QuitAtTitle);
      EXPECT_EQ(Pix(320, 200), ColorBackground) << "the run went on";
      if (!mouse) {
        EXPECT_EQ(PointerX, 460);
        EXPECT_EQ(PointerY, y);
      } else {
        EXPECT_GT(PointerY, d.top) << "the click above the button counted";
      }
    }
  }
}

// The button ends on the screen with its bottom edge, and a click on that edge or just
// below it does not go on; Quit then leaves the title drawn, to be read.
TEST(TitleScreen, SuitesBottomEdgeIsDrawnAndNothingBelowItCounts) {
  const struct {
    const char* display;
    int bottom;
  } displays[] = {{"vga", 380}, {"other", 380}, {"ega", 339}};
  for (const auto& d : displays) {
    SCOPED_TRACE(d.display);
    std::string script;
    for (int below : {0, 1, 3}) script += "click 485 " + std::to_string(d.bottom + below) + "\n";
    StartTitle(script + "click 20 14\n", true, d.display);
    EXPECT_TRUE(QuitAtTitle) << "a click below the button went on";
    for (int x = 452; x <= 518; ++x) ASSERT_EQ(Pix(x, d.bottom), ColorShadow) << "bottom edge at x " << x;
    EXPECT_EQ(Pix(485, d.bottom - 1), ColorFace);
    EXPECT_NE(Pix(485, d.bottom + 1), ColorShadow);
  }
}
