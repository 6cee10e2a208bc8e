// Measuring and drawing one drawing of the current object at a scale s (factor s / 4),
// visible path thick and solid, hidden path dotted, Y turned upwards within a frame of
// height H (design units).
#pragma once

#include <cstdint>

#include "objects/level_file.h"

extern int16_t ExtentMinX, ExtentMaxX, ExtentMinY, ExtentMaxY;
extern int16_t ShiftX, ShiftY;

void MeasureDrawing(int16_t drawing, int16_t scale);
void DrawDrawing(int16_t drawing, int16_t scale, int16_t height);
void DrawThickSegment(const DrawPoint* points, int a, int b, int16_t scale, int16_t height);
void DrawDottedSegment(const DrawPoint* points, int a, int b, int16_t scale, int16_t height);
