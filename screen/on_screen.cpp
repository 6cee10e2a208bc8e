/*
 * Computes how far to raise a control: with MaxY 349, bottom 390 gives 349 - 10 - 390 = -51.
 */
#include "screen/on_screen.h"

#include "app/design_space.h"
#include "app/run_state.h"

int16_t RaiseOntoScreen(double bottom) {
  const int16_t edge = PixelY(bottom);
  if (edge <= MaxY) return 0;
  return static_cast<int16_t>(MaxY - OnScreenMargin - edge);
}
