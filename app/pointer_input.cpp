#include "app/pointer_input.h"

#include <cmath>

#include "app/quit_request.h"
#include "app/run_state.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/tone.h"

namespace {

constexpr uint8_t EnterKey = 13;

// The driver counts in cells; a cell is turned back into the pixel at its scale, in real
// arithmetic, so that the last cell reaches the last pixel.
int16_t CellToPixel(int cell, int16_t maxPixel, int16_t maxCell) {
  if (maxCell <= 0) return 0;
  return static_cast<int16_t>(std::trunc(cell * (static_cast<double>(maxPixel) / static_cast<double>(maxCell))));
}

// Any key ends up here; only Enter matters. An extended key is read whole, so that its
// scan code is never mistaken for an ordinary key.
uint8_t ReadWaitingKey(uint8_t key) {
  if (!KeyPressed()) return key;
  const uint8_t code = ReadKey();
  if (code == 0 && KeyPressed()) ReadKey();
  return code;
}

// The right button counts only as the driver reports it: the state 2 written at the start
// stands for "nothing new yet".
bool RightButtonAlone() { return MouseButtons() == 2 && !MouseButtonsForced(); }

void WaitForClick(int16_t& x, int16_t& y, bool askAllowed, bool& asked) {
  MouseStart();
  uint8_t key = 0xFF;  // none
  MouseDiscardEvent();
  MouseShowCursor();
  // A left button still held from the last click must not count: only a state the driver
  // reports after this point can end the wait.
  MouseSetButtons(2);
  for (;;) {
    x = CellToPixel(MouseColumn(), MaxX, MouseCellsX);
    y = CellToPixel(MouseRow(), MaxY, MouseCellsY);
    key = ReadWaitingKey(key);
    asked = askAllowed && RightButtonAlone();
    if (MouseButtons() == 1 || key == EnterKey || asked) break;
    AwaitInput(-1);
  }
  MouseStop();
  if (key == EnterKey) x = EnterKeyX;
}

}  // namespace

void AwaitInput(int timeoutMs) {
  if (HostWaitInput(timeoutMs)) EndRunOnQuitRequest();
}

uint8_t AwaitKey() {
  while (!KeyPressed()) AwaitInput(-1);
  return ReadKey();
}

void WaitMouseClick(int16_t& x, int16_t& y) {
  bool asked = false;
  WaitForClick(x, y, false, asked);
}

void WaitMouseClickOrAsk(int16_t& x, int16_t& y, bool& asked) { WaitForClick(x, y, true, asked); }

void WaitRelease() {
  if (!MouseMode) {
    Delay(200);
    return;
  }
  MouseStart();
  MouseDiscardEvent();
  MouseShowCursor();
  while (MouseButtons() != 0) AwaitInput(-1);
  MouseStop();
}
