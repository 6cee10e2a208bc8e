#include "exercise/view_selection.h"

#include <algorithm>

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/options.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "dialogs/help_screens.h"
#include "exercise/view_direction.h"
#include "levels/level_list.h"
#include "levels/scoring.h"
#include "objects/level_file.h"
#include "objects/object_frames.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/tone.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

namespace {

bool Inside(int16_t v, int16_t low, int16_t high) {
  return low < v && v < high;
}

int16_t ThumbnailCode(int16_t thumb) {
  return ObjectRecord.drawing[thumb + 1].viewCode;
}

void ShowViewHint() {
  ShowHint(MouseMode ? Cp("Pour sélectionner une vue : clique avec la souris dans le cadre.")
                     : Cp("Pour sélectionner une vue : utilise les FLECHES, et la touche [ENTREE]"));
}

void ShowPlaceHint() {
  ShowHint(MouseMode ? Cp("Choisis le bon emplacement et clique avec la souris.")
                     : Cp("Choisis le bon emplacement et appuie sur [ENTREE]"));
}

// Page 1 of the help belongs to the view selection, page 2 to the place selection.
void ShowSelectionHint(int16_t helpPage) {
  if (helpPage == 1) ShowViewHint();
  else ShowPlaceHint();
}

void CloseScoreBox() {
  if (ScoreUnder != nullptr) PutImage(PixelX(475), ScoreCornerY(360), ScoreUnder, CopyPut);
  ScoreOpen = false;
  PointerSaved = false;
}

void OpenScoreBox() {
  RetakeScoreUnder();
  DrawScoreBox(PixelX(475), ScoreCornerY(360));
  ScoreOpen = true;
  PointerSaved = false;
}

void TurnObject() {
  DrawTurnButton(false);
  WaitRelease();
  Perspective = Perspective == 1 ? 8 : 1;
  RedrawPerspective();
  PointerSaved = false;
  DrawTurnButton(true);
  SetViewPort(0, 0, MaxX, MaxY, true);
}

// One pass of the icon: a half-turn arrow about a dash-dot vertical axis, its direction
// telling which side of the object is shown.
void DrawTurnIcon(int x0, int y0, int16_t colour) {
  SetColor(colour);
  if (Perspective == 1) {
    Arc(x0 + 9, y0 + 9, 225, 45, 8);
    MoveTo(x0 + 14, y0 + 4);
    LineRel(3, 1);
    MoveTo(x0 + 14, y0 + 4);
    LineRel(1, 3);
  } else {
    Arc(x0 + 11, y0 + 11, 45, 225, 8);
    MoveTo(x0 + 16, y0 + 6);
    LineRel(-3, -1);
    MoveTo(x0 + 16, y0 + 6);
    LineRel(-1, -3);
  }
  SetLineStyle(CenterLn, 0, 1);
  Line(PixelX(x0 + 10), PixelY(y0 + 1), PixelX(x0 + 10), PixelY(y0 + 19));
  SetLineStyle(SolidLn, 0, 1);
}

}  // namespace

// With the option contraste the chosen thumbnail is told by a frame twice as thick, not
// by its colour alone; erased, the inner row is the thumbnail's bevel again.
void DrawThumbnailHighlight(int16_t k, bool on) {
  const int x1 = ThumbLeft[k], y1 = PixelY(ThumbTop[k]), x2 = ThumbLeft[k] + 80, y2 = PixelY(ThumbTop[k] + 74);
  SetColor(on ? ColorSelection : ColorFace);
  Rectangle(x1, y1, x2, y2);
  if (!ContrastWanted()) return;
  SetColor(on ? ColorSelection : ColorHighlight);
  Line(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  Line(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  if (!on) SetColor(ColorShadow);
  Line(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  Line(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
}

bool IsViewPlaced(int16_t viewCode) {
  for (int i = 1; i <= 6; ++i) {
    if (PlacedViews[i] == viewCode) return true;
  }
  return false;
}

bool ThumbnailAt(int16_t x, int16_t y, int16_t& thumb) {
  bool hit = false;
  for (int16_t k = 1; k <= 6; ++k) {
    if (Inside(x, ThumbLeft[k], static_cast<int16_t>(ThumbLeft[k] + 80)) &&
        Inside(y, PixelY(ThumbTop[k]), PixelY(ThumbTop[k] + 74))) {
      thumb = k;
      hit = true;
    }
  }
  return hit;
}

bool OnQuitButton(int16_t x, int16_t y) {
  return Inside(x, PixelX(2), PixelX(42)) && Inside(y, PixelY(2), PixelY(26));
}

bool OnLevelButton(int16_t x, int16_t y) {
  return Inside(x, PixelX(43), PixelX(133)) && Inside(y, PixelY(2), PixelY(26));
}

bool OnHelpButton(int16_t x, int16_t y) {
  return Inside(x, PixelX(598), PixelX(638)) && Inside(y, PixelY(2), PixelY(26));
}

bool OnTurnButton(int16_t x, int16_t y) {
  return Inside(x, PixelX(10), PixelX(30)) && Inside(y, PixelY(37), PixelY(57));
}

// The keyboard pointer keeps the last digit of its row on the exercise screen, and from
// a row ending in 0 or 9 (where the page keys leave it) its steps stop on the pointer's
// lowest stop or the row below, both above the button of a 480-line screen: the area
// reaches up to them, so the pupil can open the score box from any row.
bool OnScoreButton(int16_t x, int16_t y) {
  const int16_t top = std::min<int16_t>(ScoreCornerY(460), static_cast<int16_t>(LowestPointerStop() - 1));
  return Inside(x, PixelX(500), static_cast<int16_t>(PixelX(500) + PixelX(15))) &&
         Inside(y, top, static_cast<int16_t>(ScoreCornerY(460) + PixelY(22)));
}

// The close mark of the score box is small: its bounds count as inside.
bool OnScoreClose(int16_t x, int16_t y) {
  return PixelX(2) + PixelX(475) <= x && x <= PixelX(20) + PixelX(475) && PixelY(2) + ScoreCornerY(360) <= y &&
         y <= PixelY(10) + ScoreCornerY(360);
}

void HandleSharedControls(int16_t x, int16_t y, int16_t helpPage) {
  if (OnScoreClose(x, y) && ScoreOpen) CloseScoreBox();
  if (OnScoreButton(x, y) && !ScoreOpen) OpenScoreBox();
  if (OnTurnButton(x, y) && Level < 4) TurnObject();
  if (OnHelpButton(x, y)) {
    ShowHelp(helpPage);
    ShowSelectionHint(helpPage);
  }
  if (OnLevelButton(x, y)) {
    LevelChanged = ChooseLevel();
    Delay(100);
    // The list wrote its own instruction, or a read error emptied the line; when no new
    // level begins, the pupil goes on choosing and must be told what to do again.
    if (!LevelChanged) ShowSelectionHint(helpPage);
  }
}

void ShowQuitButtonFeedback() {
  DrawPressedBox(PixelX(2), PixelY(2), PixelX(42), PixelY(26), 1, 1, ColorShadow, ColorHighlight, ColorFace,
                 ColorShadow, "Quit");
  WaitRelease();
  DrawRaisedBox(PixelX(2), PixelY(2), PixelX(42), PixelY(26), 1, 1, ColorHighlight, ColorShadow, ColorFace,
                ColorHighlight, "Quit");
}

void WaitForSelectionPoint(bool& asked) {
  asked = false;
  if (MouseMode && GuideMode) WaitMouseClickOrAsk(PointerX, PointerY, asked);
  else if (MouseMode) WaitMouseClick(PointerX, PointerY);
  else if (GuideMode) WaitKeyboardPointerOrAsk(PointerX, PointerY, PointerOldX, PointerOldY, asked);
  else WaitKeyboardPointer(PointerX, PointerY, PointerOldX, PointerOldY);
}

void AnswerDirectionQuestion(int16_t x, int16_t y, int16_t helpPage) {
  WaitRelease();
  int16_t thumb = 0;
  if (!ThumbnailAt(x, y, thumb) || IsViewPlaced(ThumbnailCode(thumb))) return;
  ShowViewDirection(ThumbnailCode(thumb));
  ShowSelectionHint(helpPage);
}

void ShowPlaceSelectionHint() {
  ShowPlaceHint();
}

void SelectView() {
  SetViewPort(0, 0, MaxX, MaxY, true);
  LevelChanged = false;
  if (!MouseMode) {
    PointerOldX = PointerX;
    PointerOldY = PointerY;
    PointerSaved = false;
  }
  ShowViewHint();
  // The click the place selection has already seen on a thumbnail is taken once, on the
  // first pass; every later pass waits, so the loop can never turn without input.
  bool takePending = ReselectPending;
  int16_t thumb = 0;
  for (;;) {
    if (!MouseMode) PointerSaved = false;
    bool asked = false;
    if (!takePending) WaitForSelectionPoint(asked);
    takePending = false;
    const int16_t x = PointerX, y = PointerY;
    if (asked) {
      AnswerDirectionQuestion(x, y, 1);
      continue;
    }
    HandleSharedControls(x, y, 1);
    if (OnQuitButton(x, y) || LevelChanged) break;
    if (ThumbnailAt(x, y, thumb) && !IsViewPlaced(ThumbnailCode(thumb))) break;
    thumb = 0;
  }
  if (LevelChanged) return;
  if (thumb == 0) {
    ShowQuitButtonFeedback();
    return;
  }
  DrawThumbnailHighlight(thumb, true);
  SelectedThumb = thumb;
  SelectedView = ThumbnailCode(thumb);
}

void DrawTurnButton(bool raised) {
  const int16_t x1 = PixelX(10), y1 = PixelY(37), x2 = PixelX(30), y2 = PixelY(57);
  if (raised) DrawRaisedBox(x1, y1, x2, y2, 1, 1, ColorHighlight, ColorShadow, ColorFace, ColorHighlight, "");
  else DrawPressedBox(x1, y1, x2, y2, 1, 1, ColorShadow, ColorHighlight, ColorFace, ColorHighlight, "");
  const int x0 = PixelX(10), y0 = PixelY(37);
  DrawTurnIcon(x0, y0, raised ? ColorShadow : ColorHighlight);
  DrawTurnIcon(x0 - 1, y0 - 1, raised ? ColorHighlight : ColorShadow);
}
