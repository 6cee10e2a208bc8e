/*
 * Shows from where a view is seen by drawing an eye and an arrow over the perspective until the
 * pupil gives a point. ViewDirection turns the view code into a screen step, ShowViewDirection
 * scales it to length 1, and DrawArrow lays the figure out around the middle of the frame. The
 * picture beneath is copied first and put back afterwards, so everything drawn has to stay inside
 * the frame.
 */
#include "exercise/view_direction.h"

#include <cmath>

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

namespace {

// The frame of the perspective and its middle, in design units.
constexpr double FrameLeft = 8, FrameTop = 35, FrameRight = 176, FrameBottom = 201;
// Halfway between the frame's edges: (8 + 176) / 2 and (35 + 201) / 2. They must change with the
// frame.
constexpr double MiddleX = 92, MiddleY = 118;
// Tail and tip are measured back from the middle. For view 5, pointing down, the tail is at y =
// 118 - 72 = 46, the tip at 92 and the base of the head at 78.
constexpr double TailDistance = 72, HeadDistance = 26, HeadLength = 14, HeadHalfWidth = 8;

struct Step {
  double x, y;
};

Step Along(Step from, Step unit, double distance) { return {from.x + unit.x * distance, from.y + unit.y * distance}; }

PointType Pixel(Step p) { return {PixelX(p.x), PixelY(p.y)}; }

void DrawEye(Step at) {
  SetColor(ColorSelection);
  SetFillStyle(SolidFill, ColorPerspectiveFace);
  FillEllipse(PixelX(at.x), PixelY(at.y), 9, 5);
  SetFillStyle(SolidFill, ColorSelection);
  FillEllipse(PixelX(at.x), PixelY(at.y), 3, 3);
}

// unit points from the eye towards the object.
void DrawArrow(Step unit) {
  const Step middle{MiddleX, MiddleY};
  const Step tail = Along(middle, unit, -TailDistance), tip = Along(middle, unit, -HeadDistance);
  // across is unit turned by a quarter, so it also has length 1 and the head's corners lie 8 units
  // to either side of the shaft.
  const Step base = Along(tip, unit, -HeadLength), across{-unit.y, unit.x};
  SetColor(ColorSelection);
  SetLineStyle(SolidLn, 0, ThickWidth);
  Line(PixelX(tail.x), PixelY(tail.y), PixelX(base.x), PixelY(base.y));
  SetLineStyle(SolidLn, 0, NormWidth);
  const PointType head[3] = {Pixel(tip), Pixel(Along(base, across, HeadHalfWidth)), Pixel(Along(base, across, -HeadHalfWidth))};
  SetFillStyle(SolidFill, ColorSelection);
  FillPoly(3, head);
  DrawEye(tail);
}

const char* ViewName(int16_t viewCode) {
  static const char* const names[8] = {"", "", "de Face", "de Droite", "de Gauche", "de Dessus", "de Dessous", "d'Arrière"};
  return viewCode >= 2 && viewCode <= 7 ? names[viewCode] : "";
}

void WaitForAnyPoint() {
  if (MouseMode) {
    ShowHint(Cp("La flèche rouge part de l'oeil : clique pour continuer."));
    WaitMouseClick(PointerX, PointerY);
    // Without this the same press could be taken as the next selection click.
    WaitRelease();
    return;
  }
  ShowHint(Cp("La flèche rouge part de l'oeil : appuie sur [ENTREE]"));
  PointerOldX = PointerX;
  PointerOldY = PointerY;
  // The arrow has just been drawn and the caller is about to put the picture back, so PointerSaved
  // is cleared on both sides of the wait.
  PointerSaved = false;
  WaitKeyboardPointer(PointerX, PointerY, PointerOldX, PointerOldY);
  PointerSaved = false;
}

}  // namespace

// The perspective is cavalier: the receding edges run up to the right, or up to the left
// once the object is turned. The eye of the front view stands where they come from.
void ViewDirection(int16_t viewCode, int16_t perspective, int& dx, int& dy) {
  // Only views 2 and 7 depend on the side: view 2 gives (1, -1) in perspective 1 and (-1, -1) in
  // perspective 8, and view 7 the opposite step.
  const int side = perspective == 8 ? -1 : 1;
  dx = 0;
  dy = 0;
  switch (viewCode) {
    case 2: dx = side; dy = -1; break;
    case 3: dx = -1; break;
    case 4: dx = 1; break;
    case 5: dy = 1; break;
    case 6: dy = -1; break;
    case 7: dx = -side; dy = 1; break;
    default: break;
  }
}

void ShowViewDirection(int16_t viewCode) {
  int dx = 0, dy = 0;
  ViewDirection(viewCode, Perspective, dx, dy);
  // Also keeps the division by length below from dividing by zero.
  if (dx == 0 && dy == 0) return;
  SetViewPort(0, 0, MaxX, MaxY, true);
  const int x1 = PixelX(FrameLeft), y1 = PixelY(FrameTop), x2 = PixelX(FrameRight), y2 = PixelY(FrameBottom);
  uint8_t* saved = AllocImageBlock(ImageSize(x1, y1, x2, y2));
  if (saved != nullptr) GetImage(x1, y1, x2, y2, saved);
  const double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
  // A diagonal step (1, -1) has length 1.414 and becomes (0.707, -0.707), so slanted arrows are as
  // long as straight ones.
  DrawArrow({dx / length, dy / length});
  SetColor(ColorSelection);
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  OutTextXY(PixelX(FrameLeft + 24), PixelY(FrameBottom - 14), Cp(std::string("l'oeil de la vue ") + ViewName(viewCode)));
  WaitForAnyPoint();
  if (saved != nullptr) PutImage(x1, y1, saved, CopyPut);
  FreeImageBlock(saved);
}
