// A whole lesson in one run: the counters, the memory and the log must hold out.
#include <gtest/gtest.h>

#include "app/run_state.h"
#include "levels/scoring.h"
#include "support/headless.h"

namespace {

// An hour of wrong answers at level 4 runs the points past what their counter holds: they
// must stop at its bound, not come back round as a high score.
TEST(Soak, PointsStopAtTheCountersBounds) {
  StartHeadless("");
  Level = 4;
  Points = -32760;
  CountPlacement(false);
  EXPECT_EQ(Points, -32768);
  CountPlacement(false);
  EXPECT_EQ(Points, -32768);
  CountPlacement(true);
  EXPECT_EQ(Points, -32748);
  Points = 32760;
  CountPlacement(true);
  EXPECT_EQ(Points, 32767);
}

}  // namespace
