#include "objects/view_drawing.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
int16_t ExtentMinX, ExtentMaxX, ExtentMinY, ExtentMaxY;
int16_t ShiftX, ShiftY;
void MeasureDrawing([[maybe_unused]] int16_t drawing, [[maybe_unused]] int16_t scale) {}
void DrawDrawing([[maybe_unused]] int16_t drawing, [[maybe_unused]] int16_t scale, [[maybe_unused]] int16_t height) {}
void DrawThickSegment([[maybe_unused]] const DrawPoint* points, [[maybe_unused]] int a, [[maybe_unused]] int b, [[maybe_unused]] int16_t scale, [[maybe_unused]] int16_t height) {}
void DrawDottedSegment([[maybe_unused]] const DrawPoint* points, [[maybe_unused]] int a, [[maybe_unused]] int b, [[maybe_unused]] int16_t scale, [[maybe_unused]] int16_t height) {}
