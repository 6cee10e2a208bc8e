/*
 * Draws the help over the exercise screen, waits for one validation and puts the covered pixels
 * back. The page number picks a panel on unordered views (1) or ordered views (2); the perspective
 * panel is drawn for either. The regions about to be covered are saved before anything is drawn on
 * them, and each saved region must contain its panel and the pointer that sticks out of it. In the
 * guided mode the unfolding page comes between the wait and the restoring.
 */
#include "dialogs/help_screens.h"

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "dialogs/unfolding_page.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

namespace {

// Held as doubles because the layout uses half units such as 137.5; rounding to pixels is left to
// PixelX and PixelY.
struct Point {
  double x;  // design
  double y;
};

struct TextLine {
  double x;  // design
  double y;
  const char* text;  // UTF-8
};

struct SavedBlock {
  double x1, y1, x2, y2;  // design
  uint8_t* block = nullptr;
};

// Allocates the block that Restore later frees, so each Save needs exactly one Restore.
void Save(SavedBlock& saved) {
  const int x1 = PixelX(saved.x1), y1 = PixelY(saved.y1), x2 = PixelX(saved.x2), y2 = PixelY(saved.y2);
  saved.block = AllocImageBlock(ImageSize(x1, y1, x2, y2));
  GetImage(x1, y1, x2, y2, saved.block);
}

// Converts the same design corner as Save, so the image lands on the pixels it came from. The
// block is freed here and must not be restored twice.
void Restore(SavedBlock& saved) {
  PutImage(PixelX(saved.x1), PixelY(saved.y1), saved.block, CopyPut);
  FreeImageBlock(saved.block);
}

// Callers swap light and shadow to make a box look sunken: the outer panel is raised with bevel 2,
// the text wells inside it are sunken with bevel 1. The caption stays empty because titles are
// written separately.
void Panel(double x1, double y1, double x2, double y2, int16_t bevel, int16_t light, int16_t shadow) {
  DrawRaisedBox(PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2), bevel, bevel, light, shadow,
                ColorFace, ColorText, "");
}

// The count is passed by hand and must follow the array when a line is added or removed.
void Write(const TextLine* lines, int count) {
  for (int i = 0; i < count; ++i) OutTextXY(PixelX(lines[i].x), PixelY(lines[i].y), Cp(lines[i].text));
}

void Triangle(int16_t fill, Point a, Point b, Point c) {
  SetFillStyle(SolidFill, fill);
  const PointType points[3] = {{PixelX(a.x), PixelY(a.y)}, {PixelX(b.x), PixelY(b.y)}, {PixelX(c.x), PixelY(c.y)}};
  FillPoly(3, points);
}

void HeadingStyle() {
  SetTextStyle(DefaultFont, HorizDir, 1);
  SetColor(ColorHelpText);
}

void DrawUnorderedViewsPanel(double tx, double ty, double maxX) {
  Panel(tx, ty + 185, maxX - 5, ty + 370, 2, ColorHighlight, ColorShadow);
  Panel(tx + 10, ty + 205, maxX - 15, ty + 265, 1, ColorShadow, ColorHighlight);
  Panel(tx + 10, ty + 285, maxX - 15, ty + 360, 1, ColorShadow, ColorHighlight);
  HeadingStyle();
  const TextLine titles[] = {{tx + 40, ty + 192, "VUES DANS LE DESORDRE"}, {tx + 80, ty + 272, "EXERCICE"}};
  Write(titles, 2);
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  const TextLine lines[] = {
      {tx + 35, ty + 205, "Six  vues  représentent un objet"},
      {tx + 20, ty + 220, "technique. Ces vues sont dessinées"},
      {tx + 20, ty + 235, "dans  les  cadres  ci-dessus, leur"},
      {tx + 20, ty + 250, "ordre varie  d'un objet à l'autre."},
      {tx + 35, ty + 285, "Tu dois  reconnaître  une  vue,"},
      {tx + 15, ty + 300, "la choisir en cliquant dessus avec"},
      {tx + 15, ty + 315, "la souris, puis tu choisiras le cadre"},
      {tx + 15, ty + 330, "correspondant au milieu de l'écran."},
  };
  Write(lines, 8);
  // Three slices make one raised pointer with its tip at ty + 150: a lit left edge, a shadowed
  // right edge and the face between. The face reaches down to ty + 187, over the panel's top edge
  // at ty + 185, so the pointer seems to grow out of the panel; it must be drawn after the panel.
  Triangle(ColorHighlight, {tx + 160, ty + 185}, {tx + 175, ty + 150}, {tx + 162, ty + 187});
  Triangle(ColorShadow, {tx + 180, ty + 185}, {tx + 175, ty + 150}, {tx + 178, ty + 187});
  Triangle(ColorFace, {tx + 162, ty + 187}, {tx + 175, ty + 150}, {tx + 178, ty + 187});
}

// This panel has no pointer, so its saved region is just the outer box.
void DrawOrderedViewsPanel(double px, double py) {
  Panel(px + 137.5, py + 105, px + 495, py + 236.25, 2, ColorHighlight, ColorShadow);
  Panel(px + 147.5, py + 125, px + 485, py + 165, 1, ColorShadow, ColorHighlight);
  Panel(px + 147.5, py + 185, px + 485, py + 226.25, 1, ColorShadow, ColorHighlight);
  HeadingStyle();
  const TextLine titles[] = {{px + 257.5, py + 112, "VUES ORDONNEES"}, {px + 287.5, py + 172, "EXERCICE"}};
  Write(titles, 2);
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  const double x = px + 157.5;
  const TextLine lines[] = {
      {x, py + 125, "La représentation d'un objet technique sur un plan se"},
      {x, py + 137, "fait  d'une manière complète en dessinant les six vues."},
      {x, py + 149, "Attention, il faut les disposer de la bonne façon."},
      {x, py + 185, "Après avoir choisi une vue dans les cadres ci-dessus"},
      {x, py + 197, "(la vue est entourée de rouge), choisis le bon empla-"},
      {x, py + 209, "cement en cliquant avec la souris."},
  };
  Write(lines, 6);
}

// Placed at fixed design coordinates, unlike the other two panels, which follow the first
// thumbnail or the first place.
void DrawPerspectivePanel() {
  Panel(8, 242.5, 176, 491.5, 2, ColorHighlight, ColorShadow);
  Panel(18, 262.5, 166, 481.5, 1, ColorShadow, ColorHighlight);
  HeadingStyle();
  OutTextXY(PixelX(48), PixelY(249.5), "PERSPECTIVE");
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  static const char* const lines[19] = {
      "L'objet est représenté",  "ici en trois dimensions.", "La  perspective  Cava-",
      "lière est une  façon de",  "dessiner pour faire ap-",  "paraître  trois vues de",
      "l'objet : vue de Face,",   "vue de Droite et vue de",  "Dessus. Les  dimensions",
      "sur les  fuyantes  sont",  "divisées par deux.",       "Réfère-toi  à  cette",
      "perspective pour faire",   "correspondre  les vues",   "ci-contre.Tu peux faire",
      "tourner l'objet ainsi",    "les vues de Gauche  et",   "de Dessous apparaîtront",
      "(sauf au Niveau 4).",
  };
  // Nineteen lines at a step of 10 put the last one at 262.5 + 180 = 442.5, inside the well that
  // ends at 481.5.
  for (int k = 0; k < 19; ++k) OutTextXY(PixelX(23), PixelY(262.5 + 10 * k), Cp(lines[k]));
  Triangle(ColorShadow, {120, 203}, {125, 242.5}, {123, 244.5});
  Triangle(ColorHighlight, {120, 203}, {105, 242.5}, {107, 244.5});
  Triangle(ColorFace, {107, 244.5}, {120, 203}, {123, 244.5});
}

// Waiting for the release here ends the press on the button before the help starts waiting for a
// click of its own.
void ShowAideButtonPressed() {
  DrawPressedBox(PixelX(598), PixelY(2), PixelX(638), PixelY(26), 1, 1, ColorShadow, ColorHighlight,
                 ColorFace, ColorShadow, "Aide");
  WaitRelease();
  DrawRaisedBox(PixelX(598), PixelY(2), PixelX(638), PixelY(26), 1, 1, ColorHighlight, ColorShadow,
                ColorFace, ColorHighlight, "Aide");
}

// Any validation anywhere closes the help: the pupil is not asked to aim at anything. In
// the guided mode it turns to the page of the unfolding views first.
void WaitForAnyValidation() {
  // Without the mouse, the old pointer position starts equal to the current one, and the saved
  // flag is cleared both before and after the wait.
  if (!MouseMode) {
    PointerOldX = PointerX;
    PointerOldY = PointerY;
    PointerSaved = false;
    ShowHint(Cp(GuideMode ? "Pour voir les vues se déplier appuie sur la touche [ENTREE]"
                          : "Pour revenir à l'exercice appuie sur la touche [ENTREE]"));
    WaitKeyboardPointer(PointerX, PointerY, PointerOldX, PointerOldY);
    PointerSaved = false;
    return;
  }
  ShowHint(Cp(GuideMode ? "Pour voir les vues se déplier clique avec la souris"
                        : "Pour revenir à l'exercice clique avec la souris"));
  WaitMouseClick(PointerX, PointerY);
  // The closing click has to be released too, or the button would still be down when the next page
  // or the exercise looks at it.
  WaitRelease();
}

}  // namespace

// A page other than 1 or 2 shows the perspective panel alone. The page tests around Save and
// Restore must stay paired, since a region that was not saved has a null block.
void ShowHelp(int16_t page) {
  ShowAideButtonPressed();
  const double tx = ThumbLeft[1], ty = ThumbTop[1], px = PlaceLeft[1], py = PlaceTop[1];
  // Starts at ty + 148, not at the panel's top of ty + 185, to take in the pointer's tip at ty +
  // 150.
  SavedBlock blockA{tx, ty + 148, static_cast<double>(MaxX) - 5, ty + 370};
  // The top row, 203, is the tip of the perspective pointer; the panel itself starts at 242.5.
  SavedBlock blockB{8, 203, 176, 491.5};
  SavedBlock blockC{px + 137.5, py + 105, px + 495, py + 236.25};
  if (page == 1) Save(blockA);
  Save(blockB);
  if (page == 2) Save(blockC);
  if (page == 1) DrawUnorderedViewsPanel(tx, ty, MaxX);
  if (page == 2) DrawOrderedViewsPanel(px, py);
  DrawPerspectivePanel();
  WaitForAnyValidation();
  // Runs while the help panels are still up, so what this page saves and puts back includes them;
  // the restores below then bring back the exercise.
  if (GuideMode) ShowUnfoldingPage();
  if (page == 2) Restore(blockC);
  Restore(blockB);
  if (page == 1) Restore(blockA);
}
