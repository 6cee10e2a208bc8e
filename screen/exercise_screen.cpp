/*
 * Paints the still parts of the exercise screen from shared state: frame corners, colour roles,
 * the points and whether the score box is open. DrawExerciseScreen runs the helpers in painting
 * order, and what comes later covers what came before. Positions are design coordinates, turned
 * into pixels as each box or label is drawn. SetColourScheme must have run first, since it fills
 * the corners and the colours.
 */
#include "screen/exercise_screen.h"

#include "app/design_space.h"
#include "app/options.h"
#include "app/run_state.h"
#include "levels/scoring.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "screen/boxes.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

namespace {

struct Label {
  const char* text;  // UTF-8
  int16_t x;         // design
  int16_t y;
};

void DrawFlatBorderedFrame(int16_t left, int16_t top, int16_t textColour) {
  // Both edges take the same border colour, so the box looks flat rather than raised. Places are
  // laid out 120 apart across and 115 down, which leaves 10 between frames.
  DrawRaisedBox(PixelX(left), PixelY(top), PixelX(left + 110), PixelY(top + 105), 1, 1,
                ColorPlaceBorder, ColorPlaceBorder, ColorPlaceFace, textColour, " ");
}

void DrawButtons() {
  DrawRaisedBox(PixelX(2), PixelY(2), PixelX(42), PixelY(26), 1, 1, ColorHighlight, ColorShadow,
                ColorFace, ColorHighlight, "Quit");
  DrawRaisedBox(PixelX(598), PixelY(2), PixelX(638), PixelY(26), 1, 1, ColorHighlight,
                ColorShadow, ColorFace, ColorHighlight, "Aide");
}

void DrawThumbnailFrames() {
  // The corner arrays are used from entry 1. Frames of 80 by 74 stand 82 and 76 apart, so
  // neighbours do not touch.
  for (int k = 1; k <= 6; ++k) {
    DrawRaisedBox(PixelX(ThumbLeft[k]), PixelY(ThumbTop[k]), PixelX(ThumbLeft[k] + 80),
                  PixelY(ThumbTop[k] + 74), 1, 1, ColorHighlight, ColorShadow, ColorThumbFace,
                  ColorText, " ");
  }
}

// Written before places 5 and 6 are drawn: the label of the centre place stands inside
// the rows of the place above it, and that frame must come out on top.
void DrawLabels() {
  // A view label starts 12 rows above its frame. With MaxY 479, place 5 covers rows 109 to 214 and
  // the label of place 2 starts at row 212.
  const Label labels[] = {
      {"Vue de Droite", static_cast<int16_t>(PlaceLeft[1] + 12), static_cast<int16_t>(PlaceTop[1] - 12)},
      {"Vue de Face", static_cast<int16_t>(PlaceLeft[2] + 12), static_cast<int16_t>(PlaceTop[2] - 12)},
      {"Vue de Gauche", static_cast<int16_t>(PlaceLeft[3] + 12), static_cast<int16_t>(PlaceTop[3] - 12)},
      {"Vue d'Arrière", static_cast<int16_t>(PlaceLeft[4] + 12), static_cast<int16_t>(PlaceTop[4] - 12)},
      {"Vue de Dessous", static_cast<int16_t>(PlaceLeft[5] + 12), static_cast<int16_t>(PlaceTop[5] - 12)},
      {"Vue de Dessus", static_cast<int16_t>(PlaceLeft[6] + 12), static_cast<int16_t>(PlaceTop[6] - 12)},
      {"Perspective", 186, 40},
      {" Cavalière", 186, 50},
  };
  SetColor(ColorPlaceLabel);
  for (const Label& label : labels) OutTextXY(PixelX(label.x), PixelY(label.y), Cp(label.text));
}

}  // namespace

void DrawExerciseScreen() {
  SetTextStyle(SmallFont, HorizDir, 4);
  DrawButtons();
  DrawThumbnailFrames();
  for (int k = 1; k <= 4; ++k) DrawFlatBorderedFrame(PlaceLeft[k], PlaceTop[k], 0);
  if (LabelsWanted()) DrawLabels();
  for (int k = 5; k <= 6; ++k) DrawFlatBorderedFrame(PlaceLeft[k], PlaceTop[k], ColorText);
  DrawRaisedBox(PixelX(8), PixelY(35), PixelX(176), PixelY(201), 1, 1, ColorShadow, ColorPanel,
                ColorPerspectiveFace, 0, " ");
  DrawPointsBox(Points, PixelX(500), ScoreCornerY(460));
  if (ScoreOpen) DrawScoreBox(PixelX(475), ScoreCornerY(360));
}
