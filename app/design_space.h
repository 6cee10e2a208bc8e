// Every position of the program is written in a 640 x 480 design space and turned into a
// pixel here: the nearest integer, halves away from zero. Where a sum of design values is
// rounded term by term, each term goes through PixelX or PixelY by itself.
#pragma once

#include <cmath>
#include <cstdint>

inline int16_t PixelX(double v) { return static_cast<int16_t>(std::lround(v)); }
inline int16_t PixelY(double v) { return static_cast<int16_t>(std::lround(v)); }
