#include "screen/graphics_startup.h"

#include <iostream>

#include "app/design_space.h"
#include "app/options.h"
#include "app/run_state.h"
#include "levels/progression.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/host.h"

int16_t GraphDriver, GraphMode;
int16_t BoxFillPattern;
int16_t ColorHighlight, ColorText, ColorFace, ColorShadow, ColorPanel, ColorMarker,
    ColorEmphasis, ColorTitleBar, ColorBackground, ColorHintText, ColorStatusBand,
    ColorSelection, ColorPointerOutline, ColorPointerFill, ColorThumbFace, ColorThumbLines,
    ColorPlacedLines, ColorPlaceFace, ColorPlaceBorder, ColorPerspectiveFace,
    ColorPerspectiveLines, ColorUsedThumbFace, ColorHelpText, ColorPointsText, ColorLevelMark,
    ColorInputText, ColorPlaceLabel;

const int16_t PlaceViewCode[7] = {0, 3, 2, 4, 7, 6, 5};

namespace {

enum DisplayClass { ClassVga = 0, ClassEga = 1, ClassOther = 2, ClassContrast = 3 };

struct RoleValues {
  int16_t* role;
  int16_t value[4];  // VGA, EGA, other, and VGA or EGA with the option contraste
};

// One row per role so that the schemes can be read side by side. With the option
// contraste every text stands at least 4.5 : 1 from what is under it, and every line and
// frame 3 : 1 (the ratio of relative luminances): the faces and panels are one mid grey
// on which both black and white texts reach it, the blue texts on them turn black, the
// labels on the teal desktop white, and the dark bevels and caption shadows black.
const RoleValues RoleTable[] = {
    {&ColorHighlight, {15, 15, 15, 15}},     {&ColorText, {0, 0, 0, 0}},
    {&ColorFace, {7, 7, 0, 7}},              {&ColorShadow, {8, 8, 0, 0}},
    {&ColorPanel, {2, 7, 15, 7}},            {&ColorMarker, {14, 14, 15, 14}},
    {&ColorEmphasis, {5, 5, 0, 5}},          {&ColorTitleBar, {1, 1, 0, 1}},
    {&ColorBackground, {3, 3, 15, 3}},       {&ColorHintText, {1, 1, 15, 0}},
    {&ColorStatusBand, {7, 7, 0, 7}},        {&ColorSelection, {12, 12, 15, 12}},
    {&ColorPointerOutline, {0, 0, 0, 0}},    {&ColorPointerFill, {15, 15, 15, 15}},
    {&ColorThumbFace, {15, 15, 15, 15}},     {&ColorThumbLines, {0, 0, 0, 0}},
    {&ColorPlacedLines, {0, 0, 0, 0}},       {&ColorPlaceFace, {15, 15, 15, 15}},
    {&ColorPlaceBorder, {15, 15, 0, 15}},    {&ColorPerspectiveFace, {15, 15, 15, 15}},
    {&ColorPerspectiveLines, {0, 0, 0, 0}},  {&ColorUsedThumbFace, {2, 7, 0, 7}},
    {&ColorHelpText, {0, 0, 15, 0}},         {&ColorPointsText, {1, 1, 15, 0}},
    {&ColorLevelMark, {1, 1, 0, 1}},         {&ColorInputText, {1, 1, 15, 0}},
    {&ColorPlaceLabel, {8, 8, 0, 15}},
};

void SetRoles(DisplayClass display) {
  for (const RoleValues& r : RoleTable) *r.role = r.value[display];
}

void SetVgaPalette() {
  SetRGBPalette(3, 0, 116, 112);
  SetRGBPalette(2, 55, 56, 56);
  SetRGBPalette(5, 176, 0, 252);
  SetRGBPalette(1, 0, 0, 252);
  SetRGBPalette(7, 41, 41, 41);
  SetRGBPalette(9, 0, 112, 112);
  SetRGBPalette(13, 0, 112, 32);
}

// The VGA colours, but for the face grey, 118 of 255, whose luminance (0.181) gives
// 4.54 : 1 under white and 4.62 : 1 over black, and the selection's red, dark enough
// (60, 0, 0) to stand 3 : 1 from the teal around a thumbnail as well as from its white
// face. On EGA too, whose own cyan is too light under white labels.
void SetContrastPalette() {
  SetVgaPalette();
  SetRGBPalette(7, 118, 118, 118);
  SetRGBPalette(12, 60, 0, 0);
}

// The driver counts 8 x 8 cells over the screen the program really has, whatever its
// class. The 90 x 43 cells of a 720-pixel monochrome adapter, scaled onto a 640 x 480
// screen, put a click short to the left and far below, and left its right end out of reach.
void SetMouseCells() {
  MouseCellsX = static_cast<int16_t>(MaxX / 8);
  MouseCellsY = static_cast<int16_t>(MaxY / 8);
}

void SetDisplayClass() {
  SetMouseCells();
  if ((GraphDriver == VGA || GraphDriver == EGA) && ContrastWanted()) {
    SetContrastPalette();
    SetRoles(ClassContrast);
  } else if (GraphDriver == VGA) {
    SetVgaPalette();
    SetRoles(ClassVga);
  } else if (GraphDriver == EGA) {
    SetRoles(ClassEga);
  } else {
    SetRoles(ClassOther);
  }
}

// Two rows of three thumbnails at the right, and the places laid out around the front
// view, centred between the perspective frame and the thumbnails.
void SetFrameGeometry() {
  ThumbLeft[1] = static_cast<int16_t>(MaxX - 251);
  ThumbLeft[2] = static_cast<int16_t>(ThumbLeft[1] + 82);
  ThumbLeft[3] = static_cast<int16_t>(ThumbLeft[1] + 164);
  for (int k = 1; k <= 3; ++k) {
    ThumbLeft[k + 3] = ThumbLeft[k];
    ThumbTop[k] = 35;
    ThumbTop[k + 3] = 35 + 76;
  }
  const int16_t c = PixelX((ThumbLeft[1] - 176) / 2.0 + 176 - 55);
  const int16_t m = static_cast<int16_t>(MaxY - (20 + 350));
  const int16_t left[7] = {0, static_cast<int16_t>(c - 120), c, static_cast<int16_t>(c + 120),
                           static_cast<int16_t>(c + 240), c, c};
  const int16_t top[7] = {0, static_cast<int16_t>(m + 115), static_cast<int16_t>(m + 115),
                          static_cast<int16_t>(m + 115), static_cast<int16_t>(m + 115), m,
                          static_cast<int16_t>(m + 230)};
  for (int k = 1; k <= 6; ++k) {
    PlaceLeft[k] = left[k];
    PlaceTop[k] = top[k];
  }
}

void ResetCounters() {
  for (std::vector<int16_t>& row : DoneObjects) row.clear();
  DoneCount = 0;
  LevelRight = LevelWrong = TotalRight = TotalWrong = 0;
  LevelStartPoints = Level = LevelObjects = TotalObjects = 0;
  LevelStartMinutes = 0.0;
  ObjectWeightSum = 0.0;
}

}  // namespace

void StartGraphics() {
  GraphDriver = Detect;
  InitGraph(GraphDriver, GraphMode, "");
  const int result = GraphResult();
  if (result != grOk) {
    std::cout << Utf8(Cp("erreur graphique n°")) << result << "\n" << std::flush;
    HostExit(1);
  }
  MaxX = static_cast<int16_t>(GetMaxX());
  MaxY = static_cast<int16_t>(GetMaxY());
  SetColourScheme();
  // A 720-pixel-wide monochrome adapter needed its mouse driver prepared through the BIOS
  // data area; no display of this platform is that wide, so there is nothing to prepare.
}

void SetColourScheme() {
  SetDisplayClass();
  ScoreOpen = false;
  LevelFileOpen = false;
  WrongStreak = 0;
  Perspective = 1;
  BoxFillPattern = SolidFill;
  SetFrameGeometry();
  ResetCounters();
}

void ResetGraphicsStartupState() {
  GraphDriver = GraphMode = 0;
  BoxFillPattern = 0;
  for (const RoleValues& r : RoleTable) *r.role = 0;
}
