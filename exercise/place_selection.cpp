/*
 * Waits for the pupil to choose a place for the selected view and leaves the result in PlaceCode,
 * PlaceX and PlaceY. While waiting it serves the shared controls and lets a click on another free
 * thumbnail change the view. SelectPlace ends on a place, a quit or a level change;
 * AcceptEqualDrawing comes after a chosen place, since it compares SelectedView with PlaceCode.
 */
#include "exercise/place_selection.h"

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "exercise/view_selection.h"
#include "objects/drawing_likeness.h"
#include "objects/level_file.h"
#include "platform/graphics.h"
#include "screen/graphics_startup.h"

namespace {

void EraseHighlight() {
  const int16_t k = SelectedThumb;
  if (k < 1 || k > 6) return;
  DrawThumbnailHighlight(k, false);
}

// A click on another free thumbnail moves the selection to it at once: the view
// selection takes that same click instead of waiting for a new one.
bool ChangeView(int16_t x, int16_t y) {
  int16_t thumb = 0;
  if (!ThumbnailAt(x, y, thumb) || IsViewPlaced(ObjectRecord.drawing[thumb + 1].viewCode)) return false;
  WaitRelease();
  // Done before SelectView, which overwrites SelectedThumb and with it the only record of which
  // frame to erase.
  EraseHighlight();
  ReselectPending = true;
  SelectView();
  ShowPlaceSelectionHint();
  return true;
}

}  // namespace

// The point is in pixels, but left and top come back in design units. Borders do not count as
// hits, and a miss leaves the outputs untouched.
bool PlaceAt(int16_t x, int16_t y, int16_t& code, int16_t& left, int16_t& top) {
  bool hit = false;
  for (int k = 1; k <= 6; ++k) {
    if (PixelX(PlaceLeft[k]) < x && x < PixelX(PlaceLeft[k] + 110) && PixelY(PlaceTop[k]) < y &&
        y < PixelY(PlaceTop[k] + 105)) {
      hit = true;
      code = PlaceViewCode[k];
      left = PlaceLeft[k];
      top = PlaceTop[k];
    }
  }
  return hit;
}

void SelectPlace() {
  SetViewPort(0, 0, MaxX, MaxY, true);
  if (!MouseMode) {
    PointerOldX = PointerX;
    PointerOldY = PointerY;
    PointerSaved = false;
  }
  ShowPlaceSelectionHint();
  int16_t code = 0, left = 0, top = 0;
  bool placed = false;
  for (;;) {
    if (!MouseMode) PointerSaved = false;
    bool asked = false;
    WaitForSelectionPoint(asked);
    const int16_t x = PointerX, y = PointerY;
    if (asked) {
      AnswerDirectionQuestion(x, y, 2);
      continue;
    }
    HandleSharedControls(x, y, 2);
    ChangeView(x, y);
    if (OnQuitButton(x, y)) break;
    placed = PlaceAt(x, y, code, left, top);
    if (placed || LevelChanged) break;
  }
  ResumePlace = false;
  // A level change without a place leaves PlaceCode, PlaceX and PlaceY as they were.
  if (LevelChanged && !placed) return;
  if (!placed) {
    // The highlight stays, so that a cancelled quit can come back here with the same view.
    ResumePlace = true;
    ShowQuitButtonFeedback();
    return;
  }
  PlaceCode = code;
  PlaceX = left;
  PlaceY = top;
  EraseHighlight();
}

void AcceptEqualDrawing() {
  if (SelectedView == PlaceCode || IsViewPlaced(PlaceCode) || IsViewPlaced(SelectedView)) return;
  const int16_t chosen = FindDrawing(SelectedView), owner = FindDrawing(PlaceCode);
  if (chosen == 0 || owner == 0 || !SameAsDrawn(ObjectRecord.drawing[chosen], ObjectRecord.drawing[owner])) return;
  // The exchange needs the old SelectedView, so it comes before the assignment. View 3 held on the
  // place of view 4, with equal drawings, becomes view 4.
  ExchangeViewCodes(SelectedView, PlaceCode);
  SelectedView = PlaceCode;
}
