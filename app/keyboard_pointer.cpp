#include "app/keyboard_pointer.h"

#include <algorithm>

#include "app/pointer_input.h"
#include "app/run_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/surface/surface.h"
#include "screen/graphics_startup.h"

namespace {

constexpr int ArrowStep = 10;
constexpr int PageStep = 60;
constexpr int Margin = 10;      // nearest the pointer comes to the left and top edges
constexpr int FarMargin = 20;   // and to the right and bottom ones

enum PointerKeys : uint8_t {
  KeyEnter = 13, KeySpace = 32, KeyQuestion = 63,
  ScanHome = 71, ScanUp = 72, ScanPageUp = 73, ScanLeft = 75, ScanRight = 77,
  ScanEnd = 79, ScanDown = 80, ScanPageDown = 81, ScanInsert = 82,
};

int16_t Moved(int16_t v, int delta) { return static_cast<int16_t>(v + delta); }

// The arrows step only while strictly inside the band, so a run of steps may stop short
// of it by up to 9 pixels; the page keys clamp to the band exactly.
bool ApplyExtendedKey(uint8_t scan, int16_t& x, int16_t& y) {
  switch (scan) {
    case ScanRight: if (x < MaxX - FarMargin) x = Moved(x, ArrowStep); break;
    case ScanLeft: if (x > Margin) x = Moved(x, -ArrowStep); break;
    case ScanUp: if (y > Margin) y = Moved(y, -ArrowStep); break;
    case ScanDown: if (y < MaxY - FarMargin) y = Moved(y, ArrowStep); break;
    case ScanPageUp: y = Moved(y, -PageStep); if (y < Margin) y = Margin; break;
    case ScanPageDown: y = Moved(y, PageStep); if (y > MaxY - FarMargin) y = Moved(MaxY, -FarMargin); break;
    case ScanHome: x = Moved(x, -PageStep); if (x < Margin) x = Margin; break;
    case ScanEnd: x = Moved(x, PageStep); if (x > MaxX - FarMargin) x = Moved(MaxX, -FarMargin); break;
    case ScanInsert: return true;
    default: break;
  }
  return false;
}

void PutBackUnderPointer(int16_t x, int16_t y) {
  if (PointerUnder == nullptr) return;
  PutImage(x, y, PointerUnder, NormalPut);
  FreeImageBlock(PointerUnder);
}

void SaveUnderPointer(int16_t x, int16_t y) {
  PointerUnderSize = ImageSize(x, y, x + 10, y + 12);
  PointerUnder = AllocImageBlock(PointerUnderSize);
  if (PointerUnder != nullptr) GetImage(x, y, x + 10, y + 12, PointerUnder);
}

void DrawArrow(int16_t x, int16_t y, int16_t outline, int16_t fill) {
  const PointType arrow[7] = {{x, y},          {x, y + 10},     {x + 3, y + 9}, {x + 5, y + 12},
                              {x + 9, y + 10}, {x + 7, y + 7}, {x + 10, y + 5}};
  // A thick or dotted style left by an earlier drawing would spill out of the saved box
  // and stay behind on the screen, so the arrow is drawn thin and the style put back.
  const int style = Graph.lineStyle;
  const unsigned pattern = Graph.linePattern;
  const int thickness = Graph.thickness;
  SetLineStyle(SolidLn, 0, NormWidth);
  SetFillStyle(SolidFill, fill);
  FillPoly(7, arrow);
  SetColor(outline);
  for (int i = 0; i < 7; ++i) {
    const PointType& to = arrow[(i + 1) % 7];
    Line(arrow[i].x, arrow[i].y, to.x, to.y);
  }
  SetLineStyle(style, pattern, thickness);
}

void WaitForPointerKeys(int16_t& x, int16_t& y, int16_t& oldX, int16_t& oldY, bool askAllowed, bool& asked) {
  bool validated = false;
  asked = false;
  while (!validated) {
    DrawKeyboardPointer(x, y, oldX, oldY, ColorPointerOutline, ColorPointerFill, PointerSaved);
    PointerSaved = true;
    const uint8_t key = AwaitKey();
    oldX = x;
    oldY = y;
    if (key == 0) {
      validated = ApplyExtendedKey(AwaitKey(), x, y);
    } else {
      asked = askAllowed && key == KeyQuestion;
      validated = key == KeyEnter || key == KeySpace || asked;
    }
  }
  PutBackUnderPointer(oldX, oldY);
}

}  // namespace

void BringPointerOnScreen(int16_t& x, int16_t& y) {
  x = std::clamp<int16_t>(x, Margin, static_cast<int16_t>(MaxX - FarMargin));
  y = std::clamp<int16_t>(y, Margin, static_cast<int16_t>(MaxY - FarMargin));
}

int16_t LowestPointerStop() { return static_cast<int16_t>(MaxY - FarMargin); }

void DrawKeyboardPointer(int16_t x, int16_t y, int16_t oldX, int16_t oldY, int16_t outline,
                         int16_t fill, bool saved) {
  if (!MouseMode) {
    if (saved) PutBackUnderPointer(oldX, oldY);
    SaveUnderPointer(x, y);
  }
  DrawArrow(x, y, outline, fill);
}

void WaitKeyboardPointer(int16_t& x, int16_t& y, int16_t& oldX, int16_t& oldY) {
  bool asked = false;
  WaitForPointerKeys(x, y, oldX, oldY, false, asked);
}

void WaitKeyboardPointerOrAsk(int16_t& x, int16_t& y, int16_t& oldX, int16_t& oldY, bool& asked) {
  WaitForPointerKeys(x, y, oldX, oldY, true, asked);
}
