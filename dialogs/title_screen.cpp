/*
 * Shows the title screen and waits for the pupil to go on or quit. ShowTitleScreen draws
 * everything, WaitForChoice leaves the chosen point in PointerX and PointerY, and that point
 * decides the way out. Quitting sets QuitAtTitle and RunOver; going on clears the panel and
 * records the date and start time. The buttons are drawn and tested with the same coordinates, so
 * a change to one must be made to the other.
 */
#include "dialogs/title_screen.h"

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"
#include "screen/on_screen.h"

namespace {

// On a screen too short for it, the Suite button is drawn and hit higher up.
int16_t SuiteTop() { return static_cast<int16_t>(PixelY(360) + RaiseOntoScreen(380)); }
// Top and bottom are raised by the same amount, computed from the bottom edge at 380, so the
// button keeps its height when it moves.
int16_t SuiteBottom() { return static_cast<int16_t>(PixelY(380) + RaiseOntoScreen(380)); }

bool OnSuite(int16_t x, int16_t y) {
  return PixelX(450) < x && x < PixelX(520) && SuiteTop() < y && y < SuiteBottom();
}

bool OnQuit(int16_t x, int16_t y) {
  return PixelX(2) < x && x < PixelX(42) && PixelY(2) < y && y < PixelY(26);
}

void DrawQuitButton() {
  DrawRaisedBox(PixelX(2), PixelY(2), PixelX(42), PixelY(26), 1, 1, ColorHighlight, ColorShadow,
                ColorFace, ColorHighlight, "Quit");
}

void DrawSuiteButton() {
  DrawRaisedBox(PixelX(450), SuiteTop(), PixelX(520), SuiteBottom(), 1, 1, ColorHighlight,
                ColorShadow, ColorFace, ColorHighlight, "Suite >>");
}

void WriteNoticeLines() {
  SetColor(ColorText);
  SetTextStyle(SmallFont, HorizDir, PixelX(1));
  // Twice the normal width at the normal height.
  SetUserCharSize(2, 1, 1, 1);
  OutTextXY(PixelX(150), PixelY(320), Cp("Exercices de dessin technique"));
  OutTextXY(PixelX(150), PixelY(335), Cp("Logiciel libre - équipe TAV"));
  OutTextXY(PixelX(150), PixelY(350), Cp("v 1.0 mars 95"));
}

// Each title is written twice, first offset in the light colour, then in place in the
// dark one: the light copy shows as a relief along the lower right edges.
void WriteTitles() {
  SetColor(ColorHighlight);
  SetTextStyle(SansSerifFont, HorizDir, PixelX(1));
  // PixelY gives both the width and the height factor, so the letters keep their proportions even
  // where the two axes scale differently.
  SetUserCharSize(PixelY(4), 1, PixelY(4), 1);
  OutTextXY(PixelX(240), PixelY(100), "TAV");
  SetColor(ColorShadow);
  // The offset is 2 units for this large title and 1 for the smaller one below. The dark copy must
  // come second, or the light one would cover it.
  OutTextXY(PixelX(238), PixelY(98), "TAV");
  SetColor(ColorHighlight);
  SetTextStyle(SmallFont, HorizDir, PixelX(1));
  SetUserCharSize(PixelY(2), 1, PixelY(2), 1);
  OutTextXY(PixelX(201), PixelY(251), "RECONNAISSANCE de VUES");
  SetColor(ColorShadow);
  OutTextXY(PixelX(200), PixelY(250), "RECONNAISSANCE de VUES");
}

void DrawTitleScreen() {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  DrawQuitButton();
  DrawRaisedBox(PixelX(100), PixelY(80), PixelX(540), PixelY(400), 2, 2, ColorTitleBar,
                ColorTitleBar, ColorPanel, ColorText, " ");
  WriteNoticeLines();
  WriteTitles();
  // WriteTitles leaves a large character size behind; the small one is set again for the button's
  // caption.
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  DrawSuiteButton();
  ShowHint(MouseMode ? Cp("Clique sur le bouton SUITE pour continuer.")
                     : Cp("Valide le bouton SUITE avec les flèches et la touche [ENTREE]"));
}

void WaitForChoice() {
  if (!MouseMode) {
    // The start point lies below the Suite button and left of it (400 against 450), so unless it
    // has to be moved onto the screen, Enter without an arrow key chooses nothing and the loop
    // goes on.
    PointerX = PixelX(400);
    PointerY = PixelY(420);
    BringPointerOnScreen(PointerX, PointerY);
    int16_t oldX = PointerX;
    int16_t oldY = PointerY;
    do {
      PointerSaved = false;
      WaitKeyboardPointer(PointerX, PointerY, oldX, oldY);
    } while (!OnSuite(PointerX, PointerY) && !OnQuit(PointerX, PointerY));
    return;
  }
  do {
    WaitMouseClick(PointerX, PointerY);
  } while (!OnSuite(PointerX, PointerY) && !OnQuit(PointerX, PointerY) && PointerX != EnterKeyX);
}

// Wipes the panel with the background colour, using the corners DrawTitleScreen gave it, and draws
// Quit again for the next screen.
void LeaveForTheName() {
  QuitAtTitle = false;
  DrawPressedBox(PixelX(450), SuiteTop(), PixelX(520), SuiteBottom(), 1, 1, ColorShadow,
                 ColorHighlight, ColorFace, ColorText, "Suite >>");
  WaitRelease();
  SetColor(ColorBackground);
  SetFillStyle(SolidFill, ColorBackground);
  const PointType panel[4] = {{PixelX(100), PixelY(80)}, {PixelX(540), PixelY(80)},
                              {PixelX(540), PixelY(400)}, {PixelX(100), PixelY(400)}};
  FillPoly(4, panel);
  SetTextStyle(SmallFont, HorizDir, 4);
  DrawQuitButton();
  GetDate(TodayDate);
  // Read only now, so the time spent on the title screen does not count in the run.
  GetTime(StartTime);
}

}  // namespace

void ShowTitleScreen() {
  DrawTitleScreen();
  WaitForChoice();
  // Only Quit is tested: WaitForChoice returns for nothing but Quit, Suite or the Enter key, so
  // everything else means going on.
  if (OnQuit(PointerX, PointerY)) {
    QuitAtTitle = true;
    RunOver = true;
    // The raised box looks pressed here because its light and shadow colours are exchanged.
    DrawRaisedBox(PixelX(2), PixelY(2), PixelX(42), PixelY(26), 1, 1, ColorShadow, ColorHighlight,
                  ColorFace, ColorText, "Quit");
    WaitRelease();
    return;
  }
  LeaveForTheName();
}
