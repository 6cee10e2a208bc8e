// The rasterizer's own tools, shared by the drawing operations of platform/graphics.h.
// Everything here works in framebuffer coordinates widened to 64 bits, writes through the
// raw writers of platform/surface/surface.h and leaves Graph.generation to the caller.
#pragma once

#include <cstdint>

#include "platform/surface/surface.h"

// Exact products of two 64-bit coordinates; only the set-up of a clipped line or span
// needs them, never a per-pixel loop.
__extension__ typedef __int128 WideInt;
__extension__ typedef unsigned __int128 WideUnsigned;

// How a line is stroked: pixel i of a line (0 at its first point) is drawn when bit
// i mod period of mask is set.
struct LinePen {
  uint32_t mask;
  int period;
  bool thick;
  uint8_t colour;
};

LinePen CurrentPen();  // current colour, line style and thickness
LinePen SolidPen(uint8_t colour, bool thick);
inline bool PenOn(const LinePen& pen, int64_t i) { return ((pen.mask >> (i % pen.period)) & 1U) != 0; }

// A line from (x1, y1) to (x2, y2), both end points included. The pixels inside the clip
// box are the same whether or not the line runs far outside it, and only they are visited.
// A thick line is stamped three wide across its minor axis, with square 3 x 3 ends so that
// joined lines meet without a notch.
void RasterLine(const ClipBox& clip, const LinePen& pen, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

// The five-pixel cross a thick curve is stamped with; one pixel when thin.
void StampCurvePixel(const ClipBox& clip, const LinePen& pen, int64_t x, int64_t y);

// Ellipses and circles. A pixel (dx, dy) from the centre lies inside when
// (2dx / (2rx + 1))^2 + (2dy / (2ry + 1))^2 <= 1, so that the radii reach the extreme pixels
// and small circles come out round. EllipseHalfWidth is the largest such dx on row dy,
// -1 when the row is outside; exact for any radius an int can hold.
int64_t EllipseHalfWidth(int64_t rx, int64_t ry, int64_t dy);

inline int64_t RadiusOf(int radius) { return radius < 0 ? -static_cast<int64_t>(radius) : radius; }

uint8_t FillColour();  // the colour the current fill pattern paints with
