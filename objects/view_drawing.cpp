#include "objects/view_drawing.h"

#include <algorithm>
#include <cmath>

#include "app/design_space.h"
#include "platform/graphics.h"

int16_t ExtentMinX, ExtentMaxX, ExtentMinY, ExtentMaxY;
int16_t ShiftX, ShiftY;
int DrawOriginX = 0, DrawOriginY = 0;

namespace {

// Working point lists hold entries [1..MaxVisiblePoints], whichever path they carry.
using PointList = DrawPoint[MaxVisiblePoints + 1];

bool IsDrawingIndex(int16_t drawing) { return drawing >= 1 && drawing <= 8; }

// Halves away from zero; a value beyond the 16-bit range (only a hostile file gives one)
// is held at its end rather than wrapped round onto the screen.
int16_t RoundToWord(double v) {
  // The clamp comes before the rounding, so the result fits the cast: 40000 gives 32767.
  return static_cast<int16_t>(std::lround(std::clamp(v, -32767.0, 32767.0)));
}

int ScreenX(DrawPoint p, int16_t scale) {
  return PixelX(std::clamp(p.x * scale / 4.0, -32767.0, 32767.0));
}

int ScreenY(DrawPoint p, int16_t scale, int16_t height) {
  // Y grows downwards on screen, so the scaled value is taken from the frame's height: with height
  // 100, scale 2 and y 40 the result is PixelY(100) - PixelY(20).
  return PixelY(height) - PixelY(std::clamp(p.y * scale / 4.0, -32767.0, 32767.0));
}

// A pen-up ends the line before it and starts a new one after it, so neither of its
// two segments is drawn.
bool IsSegment(const DrawPoint* points, int a, int b) {
  return a >= 1 && a <= MaxVisiblePoints && b >= 1 && b <= MaxVisiblePoints && !IsPenUp(points[a]) &&
         !IsPenUp(points[b]);
}

void DrawSegment(const DrawPoint* points, int a, int b, int16_t scale, int16_t height) {
  Line(DrawOriginX + ScreenX(points[a], scale), DrawOriginY + ScreenY(points[a], scale, height),
       DrawOriginX + ScreenX(points[b], scale), DrawOriginY + ScreenY(points[b], scale, height));
}

int16_t Moved(int16_t coordinate, int16_t shift) {
  // The sum is made in double, so 32000 moved by 1000 ends at 32767.
  return RoundToWord(static_cast<double>(coordinate) + shift);
}

// Both paths of a perspective get the same shift, so its hidden lines stay with its
// visible ones once it is centred; a pen-up stays one, wherever the shift goes.
void CopyPath(const DrawPoint* from, int count, int16_t dx, int16_t dy, PointList& to) {
  for (int j = 1; j <= count; ++j)
    to[j] = IsPenUp(from[j]) ? from[j] : DrawPoint{Moved(from[j].x, dx), Moved(from[j].y, dy)};
}

}  // namespace

void MeasureDrawing(int16_t drawing, int16_t scale) {
  if (!IsDrawingIndex(drawing)) return;
  const Drawing& d = ObjectRecord.drawing[drawing];
  int16_t maxX = -1000, maxY = -1000, minX = 1000, minY = 1000;
  const int count = std::clamp<int>(d.visibleCount, 0, MaxVisiblePoints);
  for (int j = 1; j <= count; ++j) {
    if (IsPenUp(d.visible[j])) continue;
    maxX = std::max(maxX, d.visible[j].x);
    minX = std::min(minX, d.visible[j].x);
    maxY = std::max(maxY, d.visible[j].y);
    minY = std::min(minY, d.visible[j].y);
  }
  const double factor = scale / 4.0;
  ExtentMinX = RoundToWord(minX * factor);
  ExtentMaxX = RoundToWord(maxX * factor);
  ExtentMinY = RoundToWord(minY * factor);
  ExtentMaxY = RoundToWord(maxY * factor);
}

void DrawDrawing(int16_t drawing, int16_t scale, int16_t height) {
  if (!IsDrawingIndex(drawing) || scale <= 0) return;
  const Drawing& d = ObjectRecord.drawing[drawing];
  const int visibleCount = std::clamp<int>(d.visibleCount, 0, MaxVisiblePoints);
  const int hiddenCount = std::clamp<int>(d.hiddenCount, 0, MaxHiddenPoints);
  int16_t dx = 0, dy = 0;
  if (drawing == 1 || drawing == 8) {
    // The extents are in scaled units but the points are not, hence the division by scale / 4. At
    // scale 2 a leftmost x of 10 measures 5; with ShiftX 20 the offset is 30, and the point moved
    // to 40 is drawn at 20. The check for scale <= 0 above keeps the divisor from being zero.
    dx = RoundToWord((ShiftX - ExtentMinX) * 4.0 / scale);
    dy = RoundToWord((ShiftY - ExtentMinY) * 4.0 / scale);
  }
  PointList visible{}, hidden{};
  CopyPath(d.visible, visibleCount, dx, dy, visible);
  CopyPath(d.hidden, hiddenCount, dx, dy, hidden);
  // Each point is joined to the next, so a path of n points gives n - 1 segments, and one of 0 or
  // 1 points gives none.
  for (int k = 1; k < visibleCount; ++k) DrawThickSegment(visible, k, k + 1, scale, height);
  for (int k = 1; k < hiddenCount; ++k) DrawDottedSegment(hidden, k, k + 1, scale, height);
}

void DrawThickSegment(const DrawPoint* points, int a, int b, int16_t scale, int16_t height) {
  SetLineStyle(SolidLn, 0, 2);
  if (IsSegment(points, a, b)) DrawSegment(points, a, b, scale, height);
  SetLineStyle(SolidLn, 0, NormWidth);
}

void DrawDottedSegment(const DrawPoint* points, int a, int b, int16_t scale, int16_t height) {
  SetLineStyle(DottedLn, 0, NormWidth);
  if (IsSegment(points, a, b)) DrawSegment(points, a, b, scale, height);
  SetLineStyle(SolidLn, 0, NormWidth);
}
