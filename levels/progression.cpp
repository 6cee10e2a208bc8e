#include "levels/progression.h"

#include "app/options.h"

#include "app/design_space.h"
#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "levels/level_list.h"
#include "levels/promotion.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "pupil/results_log.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"

std::vector<int16_t> DoneObjects[5];
int16_t DoneCount;

namespace {

bool IsLevel(int16_t level) { return level >= 1 && level <= 4; }

int16_t RecordCount() {
  const int32_t count = RecordFileCount(LevelFile);
  if (count < 0) return 0;
  return static_cast<int16_t>(count > INT16_MAX ? INT16_MAX : count);
}

// The strip under the perspective frame is painted over when the last level begins.
void PaintOverTurnStrip() {
  const auto c = ColorBackground;
  DrawRaisedBox(static_cast<int16_t>(PixelX(8) + PixelX(74)), static_cast<int16_t>(PixelY(35) + PixelY(166)),
                static_cast<int16_t>(PixelX(8) + PixelX(94)),
                static_cast<int16_t>(PixelY(35) + PixelY(166) + PixelY(35)), c, c, c, c, c, c, "");
}

void EndTheWork() {
  RunOver = true;
  ShowEndOfWork(215, 115);
}

// The next level's file is checked and opened before the pupil is congratulated, so
// that a missing or damaged file ends the work with the level just finished complete.
void Promote() {
  const auto next = static_cast<int16_t>(Level + 1);
  if (!CheckAndOpenLevelFile(next)) {
    EndTheWork();
    return;
  }
  DoneCount = 0;
  ShowPromotion(215, 155);
  WriteLevelLine();
  Level = next;
  LevelCaption = LevelCaptionFor(Level);
  if (Level == 4) PaintOverTurnStrip();
  DrawLevelBanner(LevelCaption);
}

// The generator is seeded from the clock before every draw, so a draw that hits an object
// already given is repeated until the clock has moved on.
int16_t DrawFreeObject(int16_t count) {
  int16_t n = 0;
  do {
    Randomize();
    n = static_cast<int16_t>(Random(count));
  } while (IsObjectDone(Level, n));
  return n;
}

void RecordObject() {
  ++DoneCount;
  if (!IsLevel(Level)) return;
  std::vector<int16_t>& row = DoneObjects[Level];
  if (row.size() <= static_cast<size_t>(DoneCount)) row.resize(static_cast<size_t>(DoneCount) + 1);
  row[static_cast<size_t>(DoneCount)] = ObjectNumber;
}

}  // namespace

void NextObject() {
  // More objects given than the file now holds can only mean it shrank: the level is over.
  // The test is made again after each promotion, since the next level may hold no object.
  while (DoneCount >= RecordCount()) {
    if (Level >= 4) {
      EndTheWork();
      return;
    }
    Promote();
    if (RunOver) return;
  }
  ObjectNumber = DrawFreeObject(RecordCount());
  RecordObject();
}

bool IsObjectDone(int16_t level, int16_t number) {
  if (!IsLevel(level)) return false;
  const std::vector<int16_t>& row = DoneObjects[level];
  // Only the slots in use count, and never more than the row holds.
  const size_t used = DoneCount > 0 ? static_cast<size_t>(DoneCount) : 0;
  const size_t last = used < row.size() ? used : (row.empty() ? 0 : row.size() - 1);
  for (size_t slot = 1; slot <= last; ++slot) {
    if (row[slot] == number) return true;
  }
  return false;
}

void DrawLevelBanner(const std::string& caption) {
  SetColor(ColorPanel);
  SetFillStyle(SolidFill, ColorPanel);
  const PointType corners[4] = {{PixelX(400), PixelY(14)},
                                {PixelX(475), PixelY(14)},
                                {PixelX(475), PixelY(24)},
                                {PixelX(400), PixelY(24)}};
  FillPoly(4, corners);
  SetColor(ColorHighlight);
  SetTextStyle(DefaultFont, HorizDir, PixelX(1));
  OutTextXY(PixelX(411), PixelY(15), caption);
  // Palette entry 7 itself, whatever the display's roles: on some displays it matches the
  // panel and only the white shadow shows. With the option contraste the text is black
  // over its white shadow, to be read.
  SetColor(ContrastWanted() ? ColorText : 7);
  OutTextXY(PixelX(410), PixelY(14), caption);
}

void CloseLevelFile() {
  if (LevelFileOpen) RecordFileClose(LevelFile);
}

bool OpenLevelFile(const std::string& name, int16_t level) {
  RecordFile opened;
  if (!RecordFileOpen(opened, name)) return false;
  CloseLevelFile();
  LevelFile = opened;
  LevelFileOpen = true;
  if (IsLevel(level)) {
    const int32_t count = RecordFileCount(LevelFile);
    DoneObjects[level].resize(static_cast<size_t>(count > 0 ? count : 0) + 1);
  }
  return true;
}

void ResetProgressionState() {
  for (std::vector<int16_t>& row : DoneObjects) row.clear();
  DoneCount = 0;
}
