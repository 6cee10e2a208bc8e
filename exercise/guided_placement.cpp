/*
 * Answers a wrong placement by blinking the right place, explaining the rule in a box and deciding
 * whether the mark stays. ExplainWrongPlacement counts the tries per view in TriedView and
 * WrongTries, while MarkedPlace remembers what ClearRightPlaceMark has to erase. The box's
 * position and sentences are worked out the same way for drawing and for ExplanationOkArea, so the
 * two must change together.
 */
#include "exercise/guided_placement.h"

#include "app/design_space.h"
#include "app/run_state.h"
#include "dialogs/explanation_box.h"
#include "exercise/placement_explanation.h"
#include "platform/graphics.h"
#include "platform/tone.h"
#include "screen/graphics_startup.h"

namespace {

int16_t TriedView = 0;   // the view of the wrong tries counted
int16_t WrongTries = 0;
int16_t MarkedPlace = 0; // 1..6 while the right place is marked, else 0

int16_t PlaceOfView(int16_t viewCode) {
  for (int16_t k = 1; k <= 6; ++k)
    if (PlaceViewCode[k] == viewCode) return k;
  return 0;
}

// Inside the frame: the gaps between places hold their labels.
void DrawPlaceMark(int16_t k, int16_t colour) {
  // The place coordinates belong to the whole screen, so the viewport is reset first.
  SetViewPort(0, 0, MaxX, MaxY, true);
  SetLineStyle(SolidLn, 0, ThickWidth);
  SetColor(colour);
  Rectangle(PixelX(PlaceLeft[k] + 4), PixelY(PlaceTop[k] + 4), PixelX(PlaceLeft[k] + 106), PixelY(PlaceTop[k] + 101));
  SetLineStyle(SolidLn, 0, NormWidth);
}

void BlinkPlace(int16_t k) {
  for (int i = 0; i < 3; ++i) {
    DrawPlaceMark(k, ColorSelection);
    Delay(180);
    DrawPlaceMark(k, ColorPlaceFace);
    Delay(120);
  }
  // The blinking ends with the mark on; the caller decides whether it comes off.
  DrawPlaceMark(k, ColorSelection);
}

// The box keeps clear of the six places: it stands over the thumbnails.
int16_t BoxLeft() { return static_cast<int16_t>(ThumbLeft[1] + 10); }
int16_t BoxTop() { return static_cast<int16_t>(ThumbTop[1] - 2); }

void ShowWhy() {
  ShowExplanation(BoxLeft(), BoxTop(), HeldViewSentence(SelectedView), ChosenPlaceSentence(PlaceCode));
}

}  // namespace

void ExplainWrongPlacement() {
  // Wrong twice with view 3 counts 1, then 2; a wrong try with view 4 starts again at 1.
  if (SelectedView != TriedView) WrongTries = 0;
  TriedView = SelectedView;
  ++WrongTries;
  const int16_t k = PlaceOfView(SelectedView);
  if (k == 0) return;
  BlinkPlace(k);
  MarkedPlace = k;
  ShowWhy();
  // Runs after the box closes, so even on the first try the mark stays up while the explanation is
  // read.
  if (WrongTries < 2) ClearRightPlaceMark();
}

void ExplanationOkArea(int16_t heldView, int16_t placeCode, int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
  x1 = static_cast<int16_t>(BoxLeft() + 85);
  y1 = ExplanationButtonTop(BoxTop(), HeldViewSentence(heldView), ChosenPlaceSentence(placeCode));
  x2 = static_cast<int16_t>(x1 + 50);
  y2 = static_cast<int16_t>(y1 + 22);
}

void ClearRightPlaceMark() {
  if (MarkedPlace == 0) return;
  DrawPlaceMark(MarkedPlace, ColorPlaceFace);
  MarkedPlace = 0;
}

void ClearMarkOfAnotherView() {
  if (SelectedView != TriedView) ClearRightPlaceMark();
}

void ForgetWrongTries() {
  TriedView = 0;
  WrongTries = 0;
  // Nothing is drawn here: a mark still on the screen can no longer be erased by
  // ClearRightPlaceMark.
  MarkedPlace = 0;
}

void ResetGuidedPlacementState() { ForgetWrongTries(); }
