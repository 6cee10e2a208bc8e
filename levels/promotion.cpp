/*
 * Shows the notice that the pupil moves up a level and holds the program until its button is used.
 * Level must still hold the level just finished, because the texts work out the next one from it.
 */
#include "levels/promotion.h"

#include "app/design_space.h"
#include "app/run_state.h"
#include "dialogs/message_box.h"
#include "levels/scoring.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "pupil/results_log.h"
#include "screen/graphics_startup.h"

namespace {

void DrawPromotionTexts(int x, int y) {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  SetColor(ColorText);
  // EvaluationText reads Score, so the score is brought up to date first.
  ComputeScore();
  OutTextXY(PixelX(x + 5), PixelY(y + 35), EvaluationText());
  OutTextXY(PixelX(x + 15), PixelY(y + 45), Cp(" Passage au niveau supérieur ..."));
  OutTextXY(PixelX(x + 15), PixelY(y + 55), Cp("Attention les points se comptent"));
  // The step of the level being entered: the pupil is warned before it counts.
  OutTextXY(PixelX(x + 15), PixelY(y + 65), "par " + IntToText(5 * Level + 5) + ".");
}

}  // namespace

void ShowPromotion(int16_t x, int16_t y) {
  MessageBox box;
  OpenMessageBox(box, x, y, 120);
  DrawPromotionTexts(x, y);
  SetTextStyle(DefaultFont, HorizDir, PixelX(1));
  // With Level at 2 the title reads NIVEAU 3 and the text announces steps of 15.
  DrawMessageTitle(box, "   NIVEAU " + IntToText(Level + 1));
  WaitForButton(static_cast<int16_t>(x + 80), static_cast<int16_t>(y + 85), 50, 25, ColorPanel,
                ColorShadow, ColorFace, ColorHighlight, " OK");
  CloseMessageBox(box);
}
