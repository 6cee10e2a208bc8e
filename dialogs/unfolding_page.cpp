#include "dialogs/unfolding_page.h"

#include <algorithm>
#include <cmath>

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/tone.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

namespace {

// The block, in its own units: a step 30 wide, 20 high and 20 deep; the lower half runs
// the whole width, the upper one covers its left half.
constexpr double W = 30, H = 20, D = 20;
// The page, and the drawing inside it (design units); the front view's lower-left corner.
constexpr double PageLeft = 105, PageTop = 60, PageRight = 595, PageBottom = 450;
constexpr double Scale = 4, OriginX = 230, OriginY = 320;
// Cavalier, as the exercise's perspective: what lies behind runs up to the right, halved.
const double Receding = 0.5 * std::sqrt(0.5);
constexpr double Pi = 3.14159265358979323846;

struct P3 {
  double x, y, z;
};

struct Stroke {
  double u1, v1, u2, v2;
  bool hidden;
};

// Each view as drawn on its face: u across, v up, in the block's units.
struct View {
  const char* name;
  double width, height;
  Stroke strokes[8];
  int count;
};

const View Views[8] = {
    {"", 0, 0, {}, 0},
    {"", 0, 0, {}, 0},
    {"Face", W, H, {{0, 0, 30, 0, false}, {30, 0, 30, 10, false}, {30, 10, 15, 10, false}, {15, 10, 15, 20, false},
                    {15, 20, 0, 20, false}, {0, 20, 0, 0, false}}, 6},
    {"Droite", D, H, {{0, 0, 20, 0, false}, {20, 0, 20, 20, false}, {20, 20, 0, 20, false}, {0, 20, 0, 0, false},
                      {0, 10, 20, 10, false}}, 5},
    {"Gauche", D, H, {{0, 0, 20, 0, false}, {20, 0, 20, 20, false}, {20, 20, 0, 20, false}, {0, 20, 0, 0, false},
                      {0, 10, 20, 10, true}}, 5},
    {"Dessus", W, D, {{0, 0, 30, 0, false}, {30, 0, 30, 20, false}, {30, 20, 0, 20, false}, {0, 20, 0, 0, false},
                      {15, 0, 15, 20, false}}, 5},
    {"Dessous", W, D, {{0, 0, 30, 0, false}, {30, 0, 30, 20, false}, {30, 20, 0, 20, false}, {0, 20, 0, 0, false},
                       {15, 0, 15, 20, true}}, 5},
    {"Arrière", W, H, {{0, 0, 30, 0, false}, {0, 0, 0, 10, false}, {0, 10, 15, 10, false}, {15, 10, 15, 20, false},
                       {15, 20, 30, 20, false}, {30, 20, 30, 0, false}}, 6},
};

const char* const StepLines[UnfoldingSteps][2] = {
    {"La pièce est dans une boîte. Chaque vue se dessine sur la face", "de la boîte opposée à l'oeil qui la regarde."},
    {"On ouvre la boîte autour de la vue de Face,", "qui reste au fond."},
    {"Chaque face tourne autour de son arête", "commune avec la vue de Face."},
    {"Dessus passe au-dessous, Dessous au-dessus,", "Gauche à droite et Droite à gauche."},
    {"La vue d'Arrière, attachée à la vue de Gauche,", "s'ouvre à son tour."},
    {"Voici la disposition européenne", "des six vues."},
};

// Where a point (u, v) of a view lies when the side faces have turned by side (0 closed,
// 1 open) and the rear face by rear, about their edges.
P3 OnFace(int16_t code, double u, double v, double side, double rear) {
  const double a = side * Pi / 2, s = std::sin(a), c = std::cos(a);
  switch (code) {
    case 2: return {u, v, 0};
    case 5: return {u, -(D - v) * s, (D - v) * c};
    case 6: return {u, H + v * s, v * c};
    case 3: return {-(D - u) * s, v, (D - u) * c};
    case 4: return {W + u * s, v, u * c};
    default: break;
  }
  const double b = a - (1 - rear) * Pi / 2;
  return {W + D * s + u * std::sin(b), v, D * c + u * std::cos(b)};
}

PointType Screen(P3 p) {
  return {PixelX(OriginX + Scale * (p.x - Receding * p.z)), PixelY(OriginY - Scale * (p.y - Receding * p.z))};
}

void Segment(P3 a, P3 b) {
  const PointType pa = Screen(a), pb = Screen(b);
  Line(pa.x, pa.y, pb.x, pb.y);
}

void DrawFace(int16_t code, double side, double rear) {
  const View& view = Views[code];
  SetColor(ColorText);
  for (int i = 0; i < view.count; ++i) {
    const Stroke& k = view.strokes[i];
    SetLineStyle(k.hidden ? DashedLn : SolidLn, 0, NormWidth);
    Segment(OnFace(code, k.u1, k.v1, side, rear), OnFace(code, k.u2, k.v2, side, rear));
  }
  SetLineStyle(SolidLn, 0, NormWidth);
}

// The block itself, seen through the box: its front and back profiles and the edges
// between them.
void DrawBlock() {
  const double profile[7][2] = {{0, 0}, {30, 0}, {30, 10}, {15, 10}, {15, 20}, {0, 20}, {0, 0}};
  SetColor(ColorTitleBar);
  SetLineStyle(SolidLn, 0, ThickWidth);
  for (int i = 0; i < 6; ++i) {
    const double* p = profile[i];
    const double* q = profile[i + 1];
    Segment({p[0], p[1], 2}, {q[0], q[1], 2});
    Segment({p[0], p[1], D - 2}, {q[0], q[1], D - 2});
    Segment({p[0], p[1], 2}, {p[0], p[1], D - 2});
  }
  SetLineStyle(SolidLn, 0, NormWidth);
}

void DrawLabels() {
  SetColor(ColorTitleBar);
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  for (int16_t code = 2; code <= 7; ++code) {
    const PointType at = Screen(OnFace(code, 0, Views[code].height, 1, 1));
    OutTextXY(at.x + 3, at.y + 2, Cp(Views[code].name));
  }
}

void DrawStepText(int step) {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(ColorHelpText);
  OutTextXY(PixelX(PageLeft + 130), PixelY(PageTop + 12), "LES VUES SE DEPLIENT");
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  for (int i = 0; i < 2; ++i)
    OutTextXY(PixelX(PageLeft + 20), PixelY(PageTop + 30 + 12 * i), Cp(StepLines[step][i]));
}

void WaitForStep(bool last) {
  if (MouseMode) {
    ShowHint(Cp(last ? "Pour revenir à l'exercice clique avec la souris" : "Pour ouvrir la boîte clique avec la souris"));
    WaitMouseClick(PointerX, PointerY);
    WaitRelease();
    return;
  }
  ShowHint(Cp(last ? "Pour revenir à l'exercice appuie sur la touche [ENTREE]"
                   : "Pour ouvrir la boîte appuie sur la touche [ENTREE]"));
  PointerOldX = PointerX;
  PointerOldY = PointerY;
  PointerSaved = false;
  WaitKeyboardPointer(PointerX, PointerY, PointerOldX, PointerOldY);
  PointerSaved = false;
}

// The step's picture drawn again in a few frames, from the one before.
void Animate(int step) {
  for (int frame = 1; frame <= 4; ++frame) {
    DrawUnfoldingStep(step - 1 + frame / 4.0);
    if (frame < 4) Delay(60);
  }
}

}  // namespace

void DrawUnfoldingStep(double step) {
  step = std::clamp(step, 0.0, static_cast<double>(UnfoldingSteps - 1));
  SetViewPort(0, 0, MaxX, MaxY, true);
  DrawRaisedBox(PixelX(PageLeft), PixelY(PageTop), PixelX(PageRight), PixelY(PageBottom), 2, 2, ColorHighlight,
                ColorShadow, ColorHighlight, ColorText, "");
  // Steps 1 to 3 open the four faces around the front view, steps 4 and 5 the rear one.
  const double side = std::clamp(step / 3.0, 0.0, 1.0), rear = std::clamp((step - 3.0) / 2.0, 0.0, 1.0);
  if (step < 3) DrawBlock();
  for (int16_t code = 2; code <= 7; ++code) DrawFace(code, side, rear);
  if (step >= UnfoldingSteps - 1) DrawLabels();
  DrawStepText(static_cast<int>(std::ceil(step - 1e-9)));
}

void ShowUnfoldingPage() {
  SetViewPort(0, 0, MaxX, MaxY, true);
  const int x1 = PixelX(PageLeft), y1 = PixelY(PageTop), x2 = PixelX(PageRight), y2 = PixelY(PageBottom);
  uint8_t* saved = AllocImageBlock(ImageSize(x1, y1, x2, y2));
  if (saved != nullptr) GetImage(x1, y1, x2, y2, saved);
  DrawUnfoldingStep(0);
  for (int step = 1; step < UnfoldingSteps; ++step) {
    WaitForStep(false);
    Animate(step);
  }
  WaitForStep(true);
  if (saved != nullptr) PutImage(x1, y1, saved, CopyPut);
  FreeImageBlock(saved);
}
