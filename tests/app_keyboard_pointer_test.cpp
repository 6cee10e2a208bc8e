/*
 * Checks the keyboard pointer by playing scripted keys against a patterned screen and comparing
 * pixels before and after. StartKeyboardPointer builds the script, starts the headless platform
 * and paints the pattern, so each test takes its snapshot only after it. The wait tests follow the
 * position through moves and clamping; the drawing tests look at the arrow itself and at the saved
 * background. Counting live image blocks shows whether saved backgrounds were freed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/keyboard_pointer.h"
#include "app/run_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/surface/surface.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

// Something under the pointer worth keeping: every pixel of the screen differs from its
// neighbours, so a pixel put back in the wrong place shows.
void DrawBusyScreen() {
  for (int y = 0; y < Graph.height; ++y) {
    for (int x = 0; x < Graph.width; ++x) PutPixel(x, y, (x * 7 + y * 3) % 16);
  }
}

// Turns key names parted by spaces into script lines: "Right Enter" becomes "key Right" and "key
// Enter". The space added at the end flushes the last name, which would otherwise be lost.
void StartKeyboardPointer(const std::string& keys) {
  std::string script;
  std::string key;
  for (char c : keys + " ") {
    if (c != ' ') {
      key += c;
    } else if (!key.empty()) {
      script += "key " + key + "\n";
      key.clear();
    }
  }
  StartHeadless(script);
  MouseMode = false;
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  DrawBusyScreen();
}

struct PointerCase {
  int16_t x, y;
  const char* keys;
  int16_t endX, endY;
};

const PointerCase PointerCases[] = {
    {100, 100, "Enter", 100, 100},
    {100, 100, "Space", 100, 100},
    {100, 100, "Insert", 100, 100},
    {100, 100, "a Escape Backspace Enter", 100, 100},   // ordinary keys only redraw
    {100, 100, "Delete Enter", 100, 100},               // an extended key outside the table
    {100, 100, "Right Right Down Enter", 120, 110},
    {10, 100, "Left Enter", 10, 100},                   // not strictly inside the band
    {15, 100, "Left Left Home Enter", 10, 100},         // 15 -> 5, then stuck; Home clamps to 10
    {100, 35, "Up Up Up Up Enter", 100, 5},             // 25, 15, 5, then stuck
    {100, 100, "PageUp Enter", 100, 40},
    {100, 30, "PageUp Enter", 100, 10},
    {100, 400, "PageDown Enter", 100, 459},              // from any Y above MaxY - 80
    {100, 470, "PageDown Enter", 100, 459},
    {100, 100, "PageDown Enter", 100, 160},
    {100, 100, "Home Enter", 40, 100},
    {600, 100, "End Enter", 619, 100},
    {619, 100, "Right Enter", 619, 100},
    {618, 100, "Right Enter", 628, 100},                // may end up to 9 pixels past the band
    {100, 458, "Down Enter", 100, 468},                 // the box reaches one row past the screen
    {100, 468, "Down Down Enter", 100, 468},
    {628, 468, "a Enter", 628, 468},
};

TEST(WaitKeyboardPointer, KeysMoveValidateAndLeaveTheScreenAsItWas) {
  for (const PointerCase& c : PointerCases) {
    StartKeyboardPointer(c.keys);
    const std::vector<uint8_t> before = Screen();
    const int blocks = LiveImageBlocks();
    int16_t x = c.x, y = c.y, oldX = c.x, oldY = c.y;
    // The cases share the globals, so each one must start with no background held over from the
    // case before.
    PointerSaved = false;
    WaitKeyboardPointer(x, y, oldX, oldY);
    EXPECT_EQ(x, c.endX) << c.keys << " from " << c.x << "," << c.y;
    EXPECT_EQ(y, c.endY) << c.keys << " from " << c.x << "," << c.y;
    EXPECT_EQ(oldX, x);
    EXPECT_EQ(oldY, y);
    EXPECT_TRUE(Screen() == before) << c.keys << ": the pointer left a mark";
    // An equal count means that the wait freed every background block it took.
    EXPECT_EQ(LiveImageBlocks(), blocks) << c.keys;
    EXPECT_FALSE(KeyPressed()) << c.keys << ": a key was left unread";
  }
}

TEST(WaitKeyboardPointer, ThickLinesOfTheCallerStayOutOfTheBox) {
  StartKeyboardPointer("Right Down Enter");
  // A thick outline would spill past the saved box, and restoring the box would leave those pixels
  // behind. The pointer therefore has to draw thin and then give the caller's thickness back.
  SetLineStyle(SolidLn, 0, ThickWidth);
  const std::vector<uint8_t> before = Screen();
  int16_t x = 200, y = 200, oldX = 200, oldY = 200;
  PointerSaved = false;
  WaitKeyboardPointer(x, y, oldX, oldY);
  EXPECT_TRUE(Screen() == before);
  EXPECT_EQ(Graph.thickness, ThickWidth) << "the caller's line style is kept";
}

TEST(DrawKeyboardPointer, DrawsTheArrowAndPutsTheBackgroundBack) {
  StartKeyboardPointer("");
  const std::vector<uint8_t> before = Screen();
  DrawKeyboardPointer(100, 100, 100, 100, ColorPointerOutline, ColorPointerFill, false);
  ASSERT_NE(PointerUnder, nullptr);
  // The saved box is 11 columns by 13 rows, from the tip to 10 right and 12 down. That is why a
  // pointer at row 468 reaches row 480.
  EXPECT_EQ(PointerUnderSize, ImageSize(100, 100, 110, 112));
  for (int dy = 0; dy <= 10; ++dy) EXPECT_EQ(Pix(100, 100 + dy), ColorPointerOutline) << dy;  // left edge
  EXPECT_EQ(Pix(110, 105), ColorPointerOutline);  // vertex 7
  EXPECT_EQ(Pix(105, 112), ColorPointerOutline);  // vertex 4
  EXPECT_EQ(Pix(102, 5 + 100), ColorPointerFill);
  EXPECT_EQ(Pix(104, 104), ColorPointerFill);
  EXPECT_EQ(Pix(110, 112), before[112 * 640 + 110]) << "the corner outside the arrow is untouched";
  EXPECT_EQ(Pix(109, 101), before[101 * 640 + 109]);

  // The third and fourth arguments give the old position, whose background must return before the
  // new one is saved.
  DrawKeyboardPointer(300, 300, 100, 100, ColorPointerOutline, ColorPointerFill, true);
  EXPECT_EQ(LiveImageBlocks(), 1) << "the old block is freed before the new one is taken";
  // The window goes five pixels beyond the old box on each side, so a block put back off its place
  // also shows.
  for (int y = 95; y < 118; ++y) {
    for (int x = 95; x < 116; ++x) EXPECT_EQ(Pix(x, y), before[y * 640 + x]) << x << "," << y;
  }
}

TEST(DrawKeyboardPointer, MouseModeSavesNothing) {
  StartKeyboardPointer("");
  // StartKeyboardPointer clears MouseMode, so it has to be set afterwards.
  MouseMode = true;
  DrawKeyboardPointer(100, 100, 100, 100, ColorPointerOutline, ColorPointerFill, false);
  EXPECT_EQ(PointerUnder, nullptr);
  EXPECT_EQ(LiveImageBlocks(), 0);
  EXPECT_EQ(Pix(100, 100), ColorPointerOutline);
}

}  // namespace
