#include "levels/level_list.h"

#include "app/design_space.h"
#include "app/keyboard_pointer.h"
#include "app/options.h"
#include "app/pointer_input.h"
#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "levels/progression.h"
#include "objects/level_file.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/graphics.h"
#include "pupil/results_log.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

uint8_t* LevelListImage;
uint32_t LevelListImageSize;

namespace {

// The keyboard pointer's previous position while the list is open, apart from the one
// the exercise screen keeps.
int16_t ListOldX, ListOldY;

int16_t ListLeft() { return PixelX(43); }
int16_t ListRight() { return static_cast<int16_t>(PixelX(90) + PixelX(43)); }
int16_t RowHeight() { return PixelY(24); }
int16_t ButtonTop() { return PixelY(2); }
int16_t ListTop() { return static_cast<int16_t>(RowHeight() + ButtonTop()); }
int16_t RowTop(int k) { return static_cast<int16_t>(k * RowHeight() + ButtonTop()); }

void UseCaptionFont() { SetTextStyle(SmallFont, HorizDir, 4); }

void DrawLevelRow(int k) {
  const auto x1 = static_cast<int16_t>(ListLeft() + 1), y1 = static_cast<int16_t>(RowTop(k) + 1);
  const auto x2 = static_cast<int16_t>(ListRight() - 1), y2 = RowTop(k + 1);
  const std::string caption = LevelCaptionFor(static_cast<int16_t>(k));
  if (k == Level) {
    DrawRaisedBox(x1, y1, x2, y2, 1, 1, ColorHighlight, ColorHighlight, ColorLevelMark, ColorHighlight, caption);
  } else {
    DrawPressedBox(x1, y1, x2, y2, 1, 1, ColorHighlight, ColorHighlight, ColorHighlight, ColorText, caption);
  }
}

void SaveUnderList() {
  const int16_t x1 = ListLeft(), y1 = ListTop(), x2 = ListRight();
  const auto y2 = static_cast<int16_t>(PixelY(122) + 1);
  LevelListImageSize = ImageSize(x1, y1, x2, y2);
  LevelListImage = AllocImageBlock(LevelListImageSize);
  if (LevelListImage != nullptr) GetImage(x1, y1, x2, y2, LevelListImage);
}

void PutBackUnderList() {
  if (LevelListImage != nullptr) PutImage(ListLeft(), ListTop(), LevelListImage, CopyPut);
}

void ReleaseListImage() {
  FreeImageBlock(LevelListImage);
  LevelListImageSize = 0;
}

void PlaceKeyboardPointer() {
  PointerX = static_cast<int16_t>(PixelX(45) + PixelX(43));
  PointerY = static_cast<int16_t>(PixelY(36) + PixelY(2));
  ListOldX = PointerX;
  ListOldY = PointerY;
  PointerSaved = false;
}

// Hit tests in pixels while the list is open. The button counts with its top and bottom
// edges; the wait ends only below the button's top edge and above the last row's bottom
// edge, so a point on the top edge closes the list and the wait goes on.
bool OnListButton(int16_t x, int16_t y) {
  return ListLeft() < x && x < ListRight() && ButtonTop() <= y && y <= ListTop();
}

bool LeavesList(int16_t x, int16_t y) {
  return ListLeft() < x && x < ListRight() && ButtonTop() < y && y < RowTop(5);
}

int16_t ListRow(int16_t y) {
  for (int16_t k = 1; k <= 4; ++k) {
    if (RowTop(k) < y && y <= RowTop(k + 1)) return k;
  }
  return 0;
}

void WaitForListPoint() {
  if (MouseMode) {
    WaitMouseClick(PointerX, PointerY);
  } else {
    WaitKeyboardPointer(PointerX, PointerY, ListOldX, ListOldY);
    PointerSaved = false;
  }
}

// Until a point in the list's column below the button's top edge. A point on the button
// closes the list at once; false then, whatever point ends the wait.
bool WaitForRow() {
  bool choosing = true;
  for (;;) {
    WaitForListPoint();
    if (OnListButton(PointerX, PointerY)) {
      PutBackUnderList();
      DrawLevelButton();
      choosing = false;
    }
    if (LeavesList(PointerX, PointerY)) return choosing;
  }
}

// The level left is logged whatever becomes of the chosen file: the pupil did leave it.
bool EnterLevel(int16_t k) {
  DoneCount = 0;
  if (Level != 0) WriteLevelLine();
  if (!CheckAndOpenLevelFile(k)) return false;
  Level = k;
  DrawLevelList();
  WaitRelease();
  LevelCaption = LevelCaptionFor(Level);
  DrawLevelBanner(LevelCaption);
  NextObject();
  return true;
}

}  // namespace

bool ChooseLevel() {
  ShowHint(Cp("Choisis un niveau (ordre croissant de difficulté)."));
  DrawLevelButtonPressed();
  WaitRelease();
  SaveUnderList();
  DrawLevelList();
  if (!MouseMode) PlaceKeyboardPointer();
  if (!WaitForRow()) {
    ReleaseListImage();
    return false;
  }
  const bool chosen = EnterLevel(ListRow(PointerY));
  PutBackUnderList();
  DrawLevelButton();
  ReleaseListImage();
  return chosen;
}

void DrawLevelButton() {
  UseCaptionFont();
  DrawRaisedBox(ListLeft(), ButtonTop(), ListRight(), PixelY(26), 1, 1, ColorHighlight, ColorShadow,
                ColorFace, ColorHighlight, "Niveau ");
}

void DrawLevelButtonPressed() {
  UseCaptionFont();
  DrawPressedBox(ListLeft(), ButtonTop(), ListRight(), PixelY(26), 1, 1, ColorShadow, ColorHighlight,
                 ColorFace, ColorShadow, "Niveau ");
}

void DrawLevelList() {
  UseCaptionFont();
  for (int k = 1; k <= 4; ++k) DrawLevelRow(k);
  SetColor(ColorShadow);
  Rectangle(ListLeft(), ListTop(), PixelX(133), 5 * RowHeight() + ButtonTop() + 1);
}

bool CheckLevelFile(const std::string& name, bool& ok) {
  ok = false;
  if (!FileExists(name)) {
    ShowReadError(215, 155, name);
    return false;
  }
  std::string problem;
  if (!CheckLevelFileContents(name, problem)) {
    ShowReadError(215, 155, name, problem);
    return false;
  }
  ok = true;
  return true;
}

bool CheckAndOpenLevelFile(int16_t level) {
  HostAwaitFolder();
  const std::string name = LevelFileName(level);
  bool ok = false;
  if (!CheckLevelFile(name, ok)) return false;
  if (OpenLevelFile(name, level)) return true;
  // It was there a moment ago: taken away or locked since.
  ShowReadError(215, 155, name, Cp("le fichier ne s'ouvre pas"));
  return false;
}

std::string LevelFileName(int16_t level) {
  return "TAV" + std::to_string(level) + ".NBR";
}

std::string LevelCaptionFor(int16_t level) {
  return std::string("Niveau ") + static_cast<char>('0' + level);
}
