/*
 * Runs message boxes and button waits on a headless screen, then checks pixels, the pointer, the
 * drawing colour and the count of live image blocks. A test first starts a run with a script of
 * keys and clicks, then draws a desktop, then makes the call, whose waits are fed from that
 * script. Snapshots from before a box opens are compared with the screen after it closes, mostly
 * without the hint field, which opening empties and closing does not restore.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_state.h"
#include "dialogs/message_box.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

bool InHintField(int x, int y) { return x >= 5 && x <= 479 && y >= 460 && y <= 477; }

// Pixels that differ, the hint field left out.
int ChangedOutsideHint(const std::vector<uint8_t>& before) {
  const std::vector<uint8_t> now = Screen();
  int changed = 0;
  for (int y = 0; y < Graph.height; ++y)
    for (int x = 0; x < Graph.width; ++x) {
      const size_t i = static_cast<size_t>(y * Graph.width + x);
      changed += !InHintField(x, y) && now[i] != before[i];
    }
  return changed;
}

// Something under the box that a careless restore would lose.
void DrawBusyScreen() {
  DrawDesktop();
  for (int k = 0; k < 6; ++k) {
    // Six boxes 30 wide at x = 200, 240 and so on to 400, crossing the edges of a box opened at
    // (215, 155). Their colour pairs run from 9 and 1 to 14 and 6, so a misplaced restore changes
    // pixels.
    const auto x = static_cast<int16_t>(200 + 40 * k);
    DrawRaisedBox(x, 140, static_cast<int16_t>(x + 30), 300, 1, 1, static_cast<int16_t>(k + 9),
                  ColorShadow, static_cast<int16_t>(k + 1), ColorText, "x");
  }
  ShowHint("Bonjour");
}

TEST(MessageBox, ClosingPutsBackEverythingButTheHint) {
  StartHeadless("");
  DrawBusyScreen();
  const std::vector<uint8_t> before = Screen();
  const int blocks = LiveImageBlocks();
  MessageBox box;
  OpenMessageBox(box, 215, 155, 100);
  DrawMessageTitle(box, Cp("Quitter Tav"));
  EXPECT_EQ(LiveImageBlocks(), blocks + 1);
  // Unless the box was really drawn, the zero difference after closing would prove nothing.
  EXPECT_GT(ChangedOutsideHint(before), 1000);
  CloseMessageBox(box);
  EXPECT_EQ(ChangedOutsideHint(before), 0);
  EXPECT_EQ(LiveImageBlocks(), blocks);
  EXPECT_EQ(box.saved, nullptr);
}

TEST(MessageBox, RestoresInPlaceWhateverViewportTheScreenLeft) {
  StartHeadless("");
  DrawBusyScreen();
  const std::vector<uint8_t> before = Screen();
  // In BGI graphics, coordinates count from the viewport's corner. Left in force, this one would
  // shift the restored image by (8, 35) and clip it away, as x = 215 lies beyond its width.
  SetViewPort(8, 35, 176, 201, true);
  MessageBox box;
  OpenMessageBox(box, 215, 155, 120);
  CloseMessageBox(box);
  EXPECT_EQ(ChangedOutsideHint(before), 0);
}

TEST(MessageBox, HintIsEmptiedWhileTheBoxIsOpen) {
  StartHeadless("");
  DrawDesktop();
  const std::vector<uint8_t> emptyHint = Screen();
  ShowHint("Bonjour");
  MessageBox box;
  OpenMessageBox(box, 215, 155, 100);
  CloseMessageBox(box);
  // The hint field is compared too: after closing, nothing may remain of the text shown before
  // opening.
  EXPECT_EQ(Screen(), emptyHint);
}

TEST(MessageBox, PanelAndTitleBarColours) {
  StartHeadless("");
  DrawDesktop();
  MessageBox box;
  OpenMessageBox(box, 215, 155, 100);
  DrawMessageTitle(box, Cp("   FIN"));
  EXPECT_EQ(Pix(215, 155), ColorTitleBar);
  EXPECT_EQ(Pix(216, 200), ColorTitleBar);  // two-pixel bevel
  EXPECT_EQ(Pix(435, 200), ColorTitleBar);
  EXPECT_EQ(Pix(320, 255), ColorTitleBar);
  EXPECT_EQ(Pix(320, 230), ColorHighlight);  // panel face
  EXPECT_EQ(Pix(225, 170), ColorTitleBar);   // title bar
  // The panel face has the caption's colour as well, so the count must stay within the title bar.
  int caption = 0;
  for (int y = 158; y <= 185; ++y)
    for (int x = 218; x <= 432; ++x) caption += Pix(x, y) == ColorHighlight;
  EXPECT_GT(caption, 10);
  // The saved rectangle reaches 5 units beyond the panel; nothing is drawn there.
  EXPECT_EQ(Pix(438, 200), ColorBackground);
  CloseMessageBox(box);
}

struct BorderCase {
  const char* side;
  int startX, startY;
  const char* step;
  int endX, endY;
};

// The button (295, 240)-(345, 265); a pointer on any of its four borders is outside it.
TEST(WaitForButton, BordersAreOutsideTheButton) {
  const BorderCase cases[] = {
      {"left", 295, 252, "Right", 305, 252},
      {"right", 345, 252, "Left", 335, 252},
      {"top", 320, 240, "Down", 320, 250},
      {"bottom", 320, 265, "Up", 320, 255},
  };
  for (const BorderCase& c : cases) {
    // The first Enter falls on a border and must be ignored. If it counted, the left case would
    // end at 295, not at 295 + 10 = 305.
    StartHeadless(std::string("key Enter\nkey ") + c.step + "\nkey Enter\n");
    DrawDesktop();
    MouseMode = false;
    PointerX = static_cast<int16_t>(c.startX);
    PointerY = static_cast<int16_t>(c.startY);
    WaitForButton(295, 240, 50, 25, ColorPanel, ColorShadow, ColorFace, ColorHighlight, Cp(" OK"));
    EXPECT_EQ(PointerX, c.endX) << c.side;
    EXPECT_EQ(PointerY, c.endY) << c.side;
  }
}

TEST(WaitForButton, PressedButtonSwapsTheCallersBevelColours) {
  StartHeadless("key Enter\n");
  DrawDesktop();
  MouseMode = false;
  PointerX = 320;
  PointerY = 252;
  // Distinct colours tell the edges apart: once pressed, the top and left must show 5 and the
  // bottom and right 4.
  WaitForButton(295, 240, 50, 25, 4, 5, 7, ColorHighlight, Cp(" OK"));
  EXPECT_EQ(Pix(320, 240), 5);
  EXPECT_EQ(Pix(295, 252), 5);
  EXPECT_EQ(Pix(320, 265), 4);
  EXPECT_EQ(Pix(345, 252), 4);
  EXPECT_EQ(Pix(300, 244), 7);
  int text = 0, shadow = 0;
  for (int y = 241; y <= 264; ++y)
    for (int x = 296; x <= 344; ++x) {
      // Inside the borders, the caption is counted by ColorShadow and its own shadow by
      // ColorHighlight, which do not follow the caller's bevel colours.
      text += Pix(x, y) == ColorShadow;
      shadow += Pix(x, y) == ColorHighlight;
    }
  EXPECT_GT(text, 5);
  EXPECT_GT(shadow, 5);
  EXPECT_EQ(GetColor(), ColorShadow);
}

TEST(WaitForButton, MouseModeIgnoresEnterAndClicksOutside) {
  // Mouse cells are 8 pixels: (320, 252) is reported as (323, 251), inside the button;
  // (200, 100) is far outside it.
  StartHeadless("key Enter\nclick 200 100\nclick 320 252\n");
  DrawDesktop();
  MouseMode = true;
  WaitForButton(295, 240, 50, 25, ColorPanel, ColorShadow, ColorFace, ColorHighlight, Cp(" OK"));
  // If the click at (200, 100) had counted, the pointer would have stayed near 200 and failed
  // here.
  EXPECT_GT(PointerX, 295);
  EXPECT_LT(PointerX, 345);
  EXPECT_GT(PointerY, 240);
  EXPECT_LT(PointerY, 265);
}

// The quit box's buttons: OK (240, 225)-(315, 245), Annuler (335, 225)-(410, 245).
struct ChoiceCase {
  const char* script;
  bool ok;
  // Where the keyboard leaves the pointer; the mouse cases give 0 and do not check it.
  int endX;
};

TEST(ChooseOkCancel, KeyboardStartsOnTheCancelBorder) {
  const ChoiceCase cases[] = {
      // Enter at once is on the left border of Annuler: nothing happens.
      {"key Enter\nkey Right\nkey Enter\n", false, 345},
      // Two steps left reach the right border of OK, still outside; a third is inside.
      {"key Left\nkey Left\nkey Enter\nkey Left\nkey Enter\n", true, 305},
  };
  for (const ChoiceCase& c : cases) {
    StartHeadless(c.script);
    DrawDesktop();
    MouseMode = false;
    // A start away from both buttons shows that ChooseOkCancel places the pointer itself, at (335,
    // 235) on Annuler's left border: one Right from there gives 345.
    PointerX = 20;
    PointerY = 20;
    SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(ChooseOkCancel(240, 225, 335, 225), c.ok) << c.script;
    EXPECT_EQ(PointerX, c.endX);
    EXPECT_EQ(PointerY, 235);
  }
}

TEST(ChooseOkCancel, MouseClicksChoose) {
  const ChoiceCase cases[] = {
      {"click 100 100\nclick 280 236\n", true, 0},
      {"key Enter\nclick 370 236\n", false, 0},
  };
  for (const ChoiceCase& c : cases) {
    StartHeadless(c.script);
    DrawDesktop();
    MouseMode = true;
    EXPECT_EQ(ChooseOkCancel(240, 225, 335, 225), c.ok) << c.script;
  }
}

TEST(ChooseOkCancel, ChosenButtonIsLeftPressed) {
  struct PressedCase {
    const char* click;
    bool ok;
    int pressedX, raisedX;
  };
  const PressedCase cases[] = {{"click 370 236\n", false, 370, 280}, {"click 280 236\n", true, 280, 370}};
  for (const PressedCase& c : cases) {
    StartHeadless(c.click);
    DrawDesktop();
    MouseMode = true;
    SetTextStyle(DefaultFont, HorizDir, 1);
    EXPECT_EQ(ChooseOkCancel(240, 225, 335, 225), c.ok);
    // The chosen one pressed: dark top edge, light bottom edge; the other still raised.
    EXPECT_EQ(Pix(c.pressedX, 225), ColorShadow) << c.click;
    // The pressed button's light edge is ColorHighlight but the raised one's is ColorPanel, so
    // pressing does not merely swap the raised colours.
    EXPECT_EQ(Pix(c.pressedX, 245), ColorHighlight) << c.click;
    EXPECT_EQ(Pix(c.raisedX, 225), ColorPanel) << c.click;
    EXPECT_EQ(Pix(c.raisedX, 245), ColorShadow) << c.click;
  }
}

}  // namespace
