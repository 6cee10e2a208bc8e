#include "levels/text_input.h"

#include "app/design_space.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "pupil/first_name.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"

uint8_t* NameBoxImage;
uint32_t NameBoxImageSize;

namespace {

constexpr uint8_t EnterKey = 13;
constexpr uint8_t BackspaceKey = 8;
constexpr int16_t CursorPeriod = 90;
// The name box holds 15 cells; Backspace brings a position counted past them back to
// the last one, whatever the field's own length.
constexpr int NameBoxCells = FirstNameCells;

long MillisecondsOfDay() {
  TimeWords now{};
  GetTime(now);
  return ((60L * now.hour + now.minute) * 60L + now.second) * 1000L + 10L * now.hundredths;
}

// Sleeps until a key is waiting or ms have passed, whichever comes first; other input
// (the mouse) wakes the wait without cutting the blink short.
void WaitKeyOrTime(int ms) {
  constexpr long dayMs = 24L * 3600L * 1000L;
  const long start = MillisecondsOfDay();
  while (!KeyPressed()) {
    const long passed = (MillisecondsOfDay() - start + dayMs) % dayMs;
    if (passed >= ms) return;
    AwaitInput(static_cast<int>(ms - passed));
  }
}

bool IsLetter(uint8_t key) { return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'); }

// A name takes the accented letters of French names; the other mode stays plain.
bool IsAccepted(uint8_t key, bool nameMode, bool firstKey) {
  if (nameMode) return NameKeyAccepted(key, firstKey);
  if (firstKey) return IsLetter(key);
  if (key == EnterKey || key == BackspaceKey || key == '-' || IsLetter(key)) return true;
  return key >= '0' && key <= '9';
}

int16_t CellX(int16_t fx, int cell) { return static_cast<int16_t>(fx + 8 * cell); }

// Blinks at the cell until a key comes, then reads it; refused keys are dropped and the
// cursor blinks on.
uint8_t ReadFieldKey(int16_t fx, int16_t fy, int cell, int16_t ink, int16_t paper, bool nameMode,
                     bool firstKey) {
  for (;;) {
    BlinkCursor(CellX(fx, cell), static_cast<int16_t>(fy + 2), ink, paper, CursorPeriod);
    const uint8_t key = AwaitKey();
    if (IsAccepted(key, nameMode, firstKey)) return key;
  }
}

void EraseCell(int16_t fx, int16_t fy, int cell, int16_t paper) {
  SetColor(paper);
  SetFillStyle(SolidFill, paper);
  const PointType corners[4] = {{CellX(fx, cell), fy},
                                {CellX(fx, cell + 1), fy},
                                {CellX(fx, cell + 1), fy + 8},
                                {CellX(fx, cell), fy + 8}};
  FillPoly(4, corners);
}

}  // namespace

void BlinkCursor(int16_t cx, int16_t cy, int16_t on, int16_t off, int16_t period) {
  for (;;) {
    SetColor(on);
    Line(cx, cy + 6, cx + 8, cy + 6);
    if (!KeyPressed()) WaitKeyOrTime(2 * period);
    // Hidden again even when the key came while it showed, so that no underline is left
    // under the character about to be written.
    SetColor(off);
    Line(cx, cy + 6, cx + 8, cy + 6);
    if (!KeyPressed()) WaitKeyOrTime(period);
    if (KeyPressed()) return;
  }
}

void EditLine(std::string& text, int16_t fx, int16_t fy, int16_t ink, int16_t paper, int16_t maxLen,
              bool nameMode) {
  SetTextStyle(DefaultFont, HorizDir, PixelX(1));
  uint8_t key = ReadFieldKey(fx, fy, 1, ink, paper, nameMode, true);
  text.assign(1, static_cast<char>(key));
  int n = 1;  // the cell most recently filled; keys past the field are counted, not kept
  for (;;) {
    if (key == EnterKey && n >= 1) return;
    SetColor(ink);
    if (key == BackspaceKey) {
      if (n > NameBoxCells) n = NameBoxCells;
      if (n >= 1) {
        text = text.substr(0, static_cast<std::size_t>(n - 1));
        EraseCell(fx, fy, n, paper);
        --n;
      }
    } else if (n <= maxLen && key != EnterKey) {
      OutTextXY(CellX(fx, n), fy, std::string(1, static_cast<char>(key)));
    }
    key = ReadFieldKey(fx, fy, n >= maxLen ? maxLen : n + 1, ink, paper, nameMode, false);
    if (key != EnterKey && key != BackspaceKey) {
      if (n < maxLen) text.push_back(static_cast<char>(key));
      ++n;
    }
  }
}

namespace {

int16_t Px(int v) { return PixelX(v); }
int16_t Py(int v) { return PixelY(v); }

void SaveUnderNameBox(int x, int y) {
  // Taken in screen coordinates, whatever viewport the screen below left behind, so that
  // the restore lands where the block came from.
  SetViewPort(0, 0, MaxX, MaxY, true);
  NameBoxImageSize = ImageSize(Px(x), Py(y), Px(x + 225), Py(y + 150));
  NameBoxImage = AllocImageBlock(NameBoxImageSize);
  if (NameBoxImage != nullptr) GetImage(Px(x), Py(y), Px(x + 225), Py(y + 150), NameBoxImage);
}

void RestoreUnderNameBox(int x, int y) {
  SetViewPort(0, 0, MaxX, MaxY, true);
  if (NameBoxImage != nullptr) PutImage(Px(x), Py(y), NameBoxImage, CopyPut);
  FreeImageBlock(NameBoxImage);
  NameBoxImageSize = 0;
}

void DrawNameBox(int x, int y) {
  SetTextStyle(DefaultFont, HorizDir, PixelX(1));
  DrawRaisedBox(Px(x), Py(y), Px(x + 220), Py(y + 150), 2, 2, ColorTitleBar, ColorTitleBar,
                ColorHighlight, ColorText, "");
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  OutTextXY(Px(x + 10), Py(y + 40), Cp("       Ecris ton prénom."));
  SetTextStyle(DefaultFont, HorizDir, PixelX(1));
  DrawRaisedBox(Px(x + 3), Py(y + 3), Px(x + 217), Py(y + 30), 1, 1, ColorTitleBar, ColorTitleBar,
                ColorTitleBar, ColorHighlight, "   PRENOM");
}

void DrawNameField(int x, int y) {
  SetColor(ColorHighlight);
  SetFillStyle(SolidFill, ColorFace);
  const PointType corners[4] = {{Px(x + 45), Py(y + 75)},
                                {Px(x + 175), Py(y + 75)},
                                {Px(x + 175), Py(y + 91)},
                                {Px(x + 45), Py(y + 91)}};
  FillPoly(4, corners);
  SetColor(ColorTitleBar);
  Rectangle(Px(x + 45), Py(y + 75), Px(x + 175), Py(y + 91));
}

// The picture of the key that ends the input; it does not react to the pointer.
void DrawEnterKey(int x, int y, bool pressed) {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  if (pressed) {
    DrawPressedBox(Px(x + 85), Py(y + 115), Px(x + 145), Py(y + 140), 1, 1, ColorShadow,
                   ColorHighlight, ColorFace, ColorShadow, Cp("Entrée"));
  } else {
    DrawRaisedBox(Px(x + 85), Py(y + 115), Px(x + 145), Py(y + 140), 1, 1, ColorHighlight,
                  ColorShadow, ColorFace, ColorHighlight, Cp("Entrée"));
  }
}

}  // namespace

void AskFirstName(int16_t x, int16_t y, std::string& name) {
  name.clear();
  SaveUnderNameBox(x, y);
  DrawNameBox(x, y);
  DrawNameField(x, y);
  DrawEnterKey(x, y, false);
  EditLine(name, Px(x + 40), Py(y + 80), ColorInputText, ColorFace, NameBoxCells, true);
  DrawEnterKey(x, y, true);
  WaitRelease();
  RestoreUnderNameBox(x, y);
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
}

void ResetTextInputState() {
  FreeImageBlock(NameBoxImage);
  NameBoxImageSize = 0;
}
