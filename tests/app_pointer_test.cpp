#include <gtest/gtest.h>

#include "app/pointer_input.h"
#include "app/run_state.h"
#include "platform/input_state.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/script/script.h"
#include "support/headless.h"

namespace {

// The pixel that WaitMouseClick gives for a mouse at pixel p on a 640 x 480 screen: the
// cell p div 8 scaled back by 639/79 or 479/59 and truncated.
int16_t ColumnPixel(int p) { return static_cast<int16_t>((p / 8) * 639 / 79); }
int16_t RowPixel(int p) { return static_cast<int16_t>((p / 8) * 479 / 59); }

struct Point {
  int16_t x = 0;
  int16_t y = 0;
};

Point Click() {
  Point p;
  WaitMouseClick(p.x, p.y);
  return p;
}

TEST(WaitMouseClick, EnterGivesEnterKeyXAndKeepsTheRow) {
  StartHeadless("move 100 200\nkey Enter\n");
  const Point p = Click();
  EXPECT_EQ(p.x, EnterKeyX);
  EXPECT_EQ(p.y, RowPixel(200));
  EXPECT_FALSE(Input.driverRunning);
  EXPECT_FALSE(KeyPressed());
}

TEST(WaitMouseClick, LastCellReachesLastPixel) {
  const struct {
    int x, y;
    int16_t px, py;
  } cases[] = {{639, 479, 639, 479}, {0, 0, 0, 0}, {8, 8, 8, 8}, {7, 7, 0, 0}, {320, 240, 323, 243}};
  for (const auto& c : cases) {
    StartHeadless("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n");
    const Point p = Click();
    EXPECT_EQ(p.x, c.px) << c.x;
    EXPECT_EQ(p.y, c.py) << c.y;
  }
}

// Whatever the display class, the point a click gives lies in the 8 x 8 cell the pupil
// clicked in, up to the last cell of the screen the program has.
TEST(WaitMouseClick, ClickLandsInItsCellOnEveryDisplay) {
  const struct {
    const char* display;
    int x, y;
  } cases[] = {
      {"vga", 485, 370},   {"vga", 639, 479},   {"vga", 634, 14},  {"vga", 0, 0},
      {"ega", 485, 330},   {"ega", 639, 349},   {"ega", 634, 14},  {"ega", 330, 240},
      {"other", 485, 370}, {"other", 639, 479}, {"other", 634, 14}, {"other", 330, 378},
      {"other", 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.display) + " " + std::to_string(c.x) + ", " + std::to_string(c.y));
    StartHeadless("click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n", c.display);
    const Point p = Click();
    EXPECT_EQ(p.x / 8, c.x / 8) << p.x;
    EXPECT_EQ(p.y / 8, c.y / 8) << p.y;
  }
}

TEST(WaitMouseClick, LeftWithRightHeldDoesNotCountUntilRightIsLetGo) {
  StartHeadless("press 100 100 both\npress 300 200 left\n");
  const Point p = Click();
  EXPECT_EQ(p.x, ColumnPixel(300)) << "the click with both buttons ended the wait";
  EXPECT_EQ(p.y, RowPixel(200));
}

TEST(WaitMouseClick, RightClickAndOtherKeysDoNotEndIt) {
  StartHeadless("press 100 100 right\nrelease\nkey a\nkey Up\nkey Escape\nclick 300 200\n");
  const Point p = Click();
  EXPECT_EQ(p.x, ColumnPixel(300));
  EXPECT_FALSE(KeyPressed()) << "an extended key is read whole";
}

TEST(WaitMouseClick, LeftHeldFromBeforeNeedsAChange) {
  StartHeadless("press 100 100 left\nmove 300 200\n");
  const Point first = Click();
  EXPECT_EQ(first.x, ColumnPixel(100));
  const Point second = Click();  // the left button is still down
  EXPECT_EQ(second.x, ColumnPixel(300)) << "the held button ended the second wait at once";
  EXPECT_EQ(MouseButtons(), 1);
}

TEST(WaitRelease, AfterEnterInMouseModeReturnsAtOnce) {
  StartHeadless("key Enter\n");  // nothing more: a wait that reads on ends the script
  MouseMode = true;
  EXPECT_EQ(Click().x, EnterKeyX);
  WaitRelease();
  EXPECT_EQ(MouseButtons(), 0);
}

TEST(WaitRelease, KeyboardModePausesTwoTenthsOfASecond) {
  StartHeadless("");
  MouseMode = false;
  const long long before = ScriptClockMs();
  WaitRelease();
  EXPECT_EQ(ScriptClockMs() - before, 200);
}

TEST(WaitRelease, MouseModeWaitsForEveryButtonUp) {
  StartHeadless("press 100 100 both\npress 120 120 left\nmove 130 130\nrelease\n");
  MouseMode = true;
  Click();  // reads the first two reports
  const long long before = ScriptClockMs();
  WaitRelease();
  EXPECT_EQ(MouseButtons(), 0);
  EXPECT_EQ(Input.mouseX, 130) << "returned before the buttons were up";
  EXPECT_EQ(ScriptClockMs(), before) << "no pause in mouse mode";
  EXPECT_FALSE(Input.driverRunning);
  WaitRelease();  // nothing held: returns at once, without reading the (empty) script
}

}  // namespace
