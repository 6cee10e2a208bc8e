/*
 * Draws the modal boxes and waits for their buttons. A caller opens a box, which saves the screen
 * beneath, draws its title and content, waits in WaitForButton or ChooseOkCancel, then closes the
 * box to put the screen back. Both waits take points from the mouse or the keyboard pointer,
 * according to MouseMode, until one falls inside a button. Box and button positions are in design
 * units, while the shared PointerX and PointerY are compared in pixels.
 */
#include "dialogs/message_box.h"

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

namespace {

int16_t Px(int v) { return PixelX(v); }
int16_t Py(int v) { return PixelY(v); }

// A point on a button's border does not count: the pupil must be inside it.
bool PointerInside(int x, int y, int w, int h) {
  // The far edge is Px(x + w), not Px(x) + Px(w): the drawing converts the same sum, so the border
  // tested is the border drawn, whatever the rounding.
  return Px(x) < PointerX && PointerX < Px(x + w) && Py(y) < PointerY && PointerY < Py(y + h);
}

void WaitForPoint() {
  if (!MouseMode) {
    PointerSaved = false;
    WaitKeyboardPointer(PointerX, PointerY, PointerOldX, PointerOldY);
  } else {
    WaitMouseClick(PointerX, PointerY);
  }
}

// 0: nothing, 1: the OK button, 2: the cancel button.
int OkCancelHit(int okX, int okY, int cancelX, int cancelY) {
  // The 75 by 20 size must match DrawOkCancelButton. Should the two buttons overlap, the cancel
  // button wins, being tested last.
  int hit = 0;
  if (PointerInside(okX, okY, 75, 20)) hit = 1;
  if (PointerInside(cancelX, cancelY, 75, 20)) hit = 2;
  return hit;
}

void DrawOkCancelButton(int x, int y, bool pressed, const std::string& caption) {
  const int16_t x1 = Px(x), y1 = Py(y), x2 = Px(x + 75), y2 = Py(y + 20);
  if (pressed) {
    DrawPressedBox(x1, y1, x2, y2, 1, 1, ColorShadow, ColorHighlight, ColorFace, ColorShadow, caption);
  } else {
    DrawRaisedBox(x1, y1, x2, y2, 1, 1, ColorPanel, ColorShadow, ColorFace, ColorHighlight, caption);
  }
}

}  // namespace

void OpenMessageBox(MessageBox& box, int16_t x, int16_t y, int16_t height) {
  box.x = x;
  box.y = y;
  box.height = height;
  // The block is taken and put back in screen coordinates, whatever viewport the screen
  // below left behind; otherwise the restore would land beside what it saved.
  SetViewPort(0, 0, MaxX, MaxY, true);
  // The saved area goes 5 units beyond the panel to the right and below: for a height of 100 the
  // panel is 220 by 100 and the block 225 by 105.
  const int x1 = Px(x), y1 = Py(y), x2 = Px(x + 225), y2 = Py(y + height + 5);
  box.savedSize = ImageSize(x1, y1, x2, y2);
  box.saved = AllocImageBlock(box.savedSize);
  // Without a block the box still opens and works; CloseMessageBox then skips the restore and the
  // box stays drawn.
  if (box.saved != nullptr) GetImage(x1, y1, x2, y2, box.saved);
  ShowHint("              ");
  SetTextStyle(DefaultFont, HorizDir, PixelX(1));
  DrawRaisedBox(Px(x), Py(y), Px(x + 220), Py(y + height), 2, 2, ColorTitleBar, ColorTitleBar,
                ColorHighlight, ColorText, "");
}

void DrawMessageTitle(const MessageBox& box, const std::string& title) {
  DrawRaisedBox(Px(box.x + 3), Py(box.y + 3), Px(box.x + 217), Py(box.y + 30), 1, 1, ColorTitleBar,
                ColorTitleBar, ColorTitleBar, ColorHighlight, title);
}

// The viewport is reset again because the content drawn since the opening may have changed it, and
// the block must go back in the coordinates it was taken in.
void CloseMessageBox(MessageBox& box) {
  SetViewPort(0, 0, MaxX, MaxY, true);
  if (box.saved != nullptr) PutImage(Px(box.x), Py(box.y), box.saved, CopyPut);
  FreeImageBlock(box.saved);
  box.savedSize = 0;
}

void WaitForButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t light, int16_t shadow,
                   int16_t face, int16_t textColour, const std::string& caption) {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  const int16_t x1 = Px(x), y1 = Py(y), x2 = Px(x + w), y2 = Py(y + h);
  DrawRaisedBox(x1, y1, x2, y2, 1, 1, light, shadow, face, textColour, caption);
  if (!MouseMode) {
    PointerOldX = PointerX;
    PointerOldY = PointerY;
    PointerSaved = false;
  }
  // Points outside the button are ignored, so the function returns only after a hit.
  do {
    WaitForPoint();
  } while (!PointerInside(x, y, w, h));
  // Light and shadow change places for the pressed look, which lasts until the release.
  DrawPressedBox(x1, y1, x2, y2, 1, 1, shadow, light, face, ColorShadow, caption);
  WaitRelease();
}

bool ChooseOkCancel(int16_t okX, int16_t okY, int16_t cancelX, int16_t cancelY) {
  const std::string ok = Cp(" OK"), cancel = Cp(" Annuler");
  DrawOkCancelButton(okX, okY, false, ok);
  DrawOkCancelButton(cancelX, cancelY, false, cancel);
  if (!MouseMode) {
    // The pointer starts on the left border of the cancel button, halfway down. PointerInside
    // excludes the border, so Enter pressed at once does not cancel: the pupil must first move
    // into a button.
    PointerX = PointerOldX = PixelX(cancelX);
    PointerY = PointerOldY = PixelY(cancelY + 10);
  }
  int hit = 0;
  while (hit == 0) {
    WaitForPoint();
    hit = OkCancelHit(okX, okY, cancelX, cancelY);
  }
  if (hit == 1) DrawOkCancelButton(okX, okY, true, ok);
  else DrawOkCancelButton(cancelX, cancelY, true, cancel);
  WaitRelease();
  return hit == 1;
}
