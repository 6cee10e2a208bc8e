// Measuring and drawing one drawing of the current object at a scale s (factor s / 4),
// visible path thick and solid, hidden path dotted, Y turned upwards within a frame of
// height H (design units).
#pragma once

#include <cstdint>

#include "objects/level_file.h"

extern int16_t ExtentMinX, ExtentMaxX, ExtentMinY, ExtentMaxY;
extern int16_t ShiftX, ShiftY;

// Where the frame's drawing origin lies, in pixels from the current viewport's top-left
// corner; 0, 0 but while a frame draws. A frame whose origin is off the screen cannot
// have its viewport start there, so it takes the part of it on the screen and moves the
// origin by this much instead.
extern int DrawOriginX, DrawOriginY;

// The drawing index is 1..8; any other measures and draws nothing. Counts outside 0..100
// and 0..50 are held within them. A pen-up point (IsPenUp) is neither measured nor joined
// to its neighbours. A perspective (1 or 8) is moved by the centring shift
// (ShiftX, ShiftY, set after MeasureDrawing at the same scale), both of its paths alike.
void MeasureDrawing(int16_t drawing, int16_t scale);
void DrawDrawing(int16_t drawing, int16_t scale, int16_t height);
// The segment from point a to point b of a list of entries [1..100]; a or b outside
// 1..100, or either of them a pen-up, draws nothing. Both leave the line style solid and of normal width.
void DrawThickSegment(const DrawPoint* points, int a, int b, int16_t scale, int16_t height);
void DrawDottedSegment(const DrawPoint* points, int a, int b, int16_t scale, int16_t height);
