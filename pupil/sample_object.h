// The step-shaped block the introduction shows as its example of a perspective. The
// program's icon is drawn from the same stroke, so that the menu shows what the pupil sees.
#pragma once

#include <cstdint>

struct SampleOffset {
  int16_t dx;
  int16_t dy;  // downwards, as on the screen
};

// One pen stroke from SampleObjectStart through SampleObjectPath, in offsets from the
// block's lower-left corner; some edges are traced twice so that the stroke never lifts.
inline constexpr SampleOffset SampleObjectStart = {0, -10};
inline constexpr int SampleObjectPathLength = 17;
inline constexpr SampleOffset SampleObjectPath[SampleObjectPathLength] = {
    {0, -30},  {10, -40}, {50, -40}, {50, -20}, {30, 0},  {20, 0},   {20, -10}, {0, -10}, {0, -30},
    {30, -30}, {20, -20}, {20, 0},   {20, -20}, {30, -20}, {30, 0}, {30, -20}, {50, -40}};
inline constexpr int SampleObjectWidth = 50;
inline constexpr int SampleObjectHeight = 40;
