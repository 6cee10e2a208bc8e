#include "screen/desktop.h"

#include "app/design_space.h"
#include "app/run_state.h"
#include "platform/graphics.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"
#include "screen/on_screen.h"

uint8_t* ScoreUnder;
uint32_t ScoreUnderSize;

namespace {

// Fills from top down to the last row of the screen, so a top of 0 covers everything and lower
// bands must be painted afterwards.
void FillBand(int top, int colour) {
  SetFillStyle(SolidFill, colour);
  const PointType band[4] = {{0, top}, {MaxX, top}, {MaxX, MaxY}, {0, MaxY}};
  FillPoly(4, band);
}

void DrawTopBand() {
  const int16_t bottom = PixelY(28);
  DrawRaisedBox(0, 0, MaxX, bottom, 1, 1, ColorHighlight, ColorPanel, ColorPanel, ColorPanel, "");
  SetColor(ColorShadow);
  Line(0, bottom, MaxX, bottom);
  SetColor(ColorHighlight);
  Line(0, PixelY(27), MaxX, PixelY(27));
}

void DrawBottomBand() {
  SetColor(ColorStatusBand);
  FillBand(MaxY - 30, ColorStatusBand);
  SetColor(ColorShadow);
  Line(0, MaxY - 30, MaxX, MaxY - 30);
  SetColor(ColorHighlight);
  Line(0, MaxY - 29, MaxX, MaxY - 29);
}

void DrawPointsField() {
  DrawRaisedBox(PixelX(500), ScoreCornerY(460), PixelX(630), ScoreCornerY(478), 1, 1, ColorShadow,
                ColorHighlight, ColorFace, ColorText, " ");
  // The score box button: its "?" goes in the default font, in the colour the box left.
  DrawRaisedBox(PixelX(501), ScoreCornerY(461), PixelX(509), ScoreCornerY(477), 1, 1, ColorHighlight,
                ColorShadow, ColorFace, ColorShadow, "");
  OutTextXY(PixelX(502), ScoreCornerY(465), "?");
}

void TakeScoreUnder() {
  if (ScoreUnder != nullptr) GetImage(PixelX(475), ScoreCornerY(360), PixelX(626), ScoreCornerY(462), ScoreUnder);
}

// The score box is hidden again by putting back this piece of the screen.
void KeepScoreUnder() {
  FreeImageBlock(ScoreUnder);
  ScoreUnderSize = ImageSize(PixelX(475), ScoreCornerY(360), PixelX(626), ScoreCornerY(462));
  ScoreUnder = AllocImageBlock(ScoreUnderSize);
  TakeScoreUnder();
}

}  // namespace

// The plain desktop is not always what lies there: on a short screen the box crosses the
// bottom band, which the title's and the introduction's panels have drawn over in places.
void RetakeScoreUnder() {
  SetViewPort(0, 0, MaxX, MaxY, true);
  TakeScoreUnder();
}

void DrawDesktop() {
  SetColor(ColorShadow);
  FillBand(0, ColorBackground);
  DrawTopBand();
  DrawBottomBand();
  DrawPointsField();
  ShowHint("");
  // This comes last because the saved piece reaches down to 462 and so includes the top edge of
  // the points field, which starts at 460.
  KeepScoreUnder();
}

void ShowHint(const std::string& text) {
  SetViewPort(0, 0, MaxX, MaxY, true);
  // Redrawing the box wipes the previous hint, so an empty text simply clears it.
  DrawRaisedBox(PixelX(5), PixelY(460), static_cast<int16_t>(MaxX - PixelX(160)),
                static_cast<int16_t>(MaxY - PixelY(2)), 1, 1, ColorShadow, ColorHighlight,
                ColorFace, 0, "");
  SetTextStyle(SmallFont, HorizDir, 4);
  SetColor(ColorHintText);
  OutTextXY(PixelX(10), PixelY(464), text);
  SetTextStyle(SmallFont, HorizDir, 4);
}

int16_t ScoreCornerY(double y) {
  // The shift is computed from 478, the bottom of the points field, and not from y, so everything
  // placed through here moves by the same amount and keeps its spacing.
  return static_cast<int16_t>(PixelY(y) + RaiseOntoScreen(478));
}

void ResetDesktopState() {
  FreeImageBlock(ScoreUnder);
  ScoreUnderSize = 0;
}
