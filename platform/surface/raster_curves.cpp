// Ellipses and circular arcs, both from the same pixel set so that an arc lies exactly on
// the circle of its radius.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface/raster.h"

namespace {

bool InsideEllipse(WideUnsigned bSquared, WideUnsigned rhs, int64_t x) {
  const WideUnsigned twoX = static_cast<WideUnsigned>(2 * x);
  return twoX * twoX * bSquared <= rhs;
}

// Arcs in degrees counter-clockwise from +X, screen Y up: start plus a sweep of 0..360.
struct AngleRange {
  double start;
  double sweep;
  bool full;
};

double NormalisedDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

AngleRange MakeAngleRange(int startAngle, int endAngle) {
  const double start = NormalisedDegrees(startAngle);
  const double sweep = NormalisedDegrees(static_cast<double>(endAngle) - start);
  return AngleRange{start, sweep, sweep == 0.0 && startAngle != endAngle};
}

// Pixels exactly at either end angle belong to the arc: the two halves of a circle meet.
bool InAngleRange(const AngleRange& range, int64_t dx, int64_t dy) {
  if (range.full) return true;
  const double tolerance = 1e-9;
  const double pi = 3.14159265358979323846;
  const double degrees = NormalisedDegrees(std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / pi);
  const double along = NormalisedDegrees(degrees - range.start);
  return along <= range.sweep + tolerance || along >= 360.0 - tolerance;
}

struct Curve {
  int64_t cx;
  int64_t cy;
  int64_t rx;
  int64_t ry;
};

// One side of an outline row: offsets t from start to end at cx + side * t, cut to the
// columns the clip box (widened by the brush) can show.
void StrokeRunSide(const ClipBox& clip, const LinePen& pen, const Curve& c, int64_t dy, int64_t start, int64_t end,
                   int side, const AngleRange* range) {
  const int64_t m = pen.thick ? 1 : 0;
  const int64_t lo = side > 0 ? clip.x1 - m - c.cx : c.cx - clip.x2 - m;
  const int64_t hi = side > 0 ? clip.x2 + m - c.cx : c.cx - clip.x1 + m;
  for (int64_t t = std::max(start, lo); t <= std::min(end, hi); ++t) {
    if (range == nullptr || InAngleRange(*range, side * t, dy)) StampCurvePixel(clip, pen, c.cx + side * t, c.cy + dy);
  }
}

// Half-widths of the rows first - 1 to last + 1: each outline row looks at its neighbours.
std::vector<int64_t> HalfWidths(const Curve& c, int64_t first, int64_t last) {
  std::vector<int64_t> widths;
  widths.reserve(static_cast<size_t>(last - first + 3));
  for (int64_t dy = first - 1; dy <= last + 1; ++dy) widths.push_back(EllipseHalfWidth(c.rx, c.ry, dy));
  return widths;
}

// The outline is the inside pixels with a 4-neighbour outside: on row dy, those beyond the
// narrower of the two neighbouring rows, and at least the row's end pixel.
void StrokeOutline(const ClipBox& clip, const LinePen& pen, const Curve& c, const AngleRange* range) {
  const int64_t m = pen.thick ? 1 : 0;
  const int64_t first = std::max(-c.ry, clip.y1 - m - c.cy);
  const int64_t last = std::min(c.ry, clip.y2 + m - c.cy);
  if (first > last) return;
  const std::vector<int64_t> widths = HalfWidths(c, first, last);
  for (int64_t dy = first; dy <= last; ++dy) {
    const size_t k = static_cast<size_t>(dy - first);
    const int64_t end = widths[k + 1];
    const int64_t start = std::min(std::min(widths[k], widths[k + 2]) + 1, end);
    StrokeRunSide(clip, pen, c, dy, start, end, 1, range);
    StrokeRunSide(clip, pen, c, dy, std::max(start, int64_t{1}), end, -1, range);
  }
}

void FillEllipseRows(const ClipBox& clip, const Curve& c, uint8_t colour) {
  const int64_t first = std::max(-c.ry, clip.y1 - c.cy);
  const int64_t last = std::min(c.ry, clip.y2 - c.cy);
  for (int64_t dy = first; dy <= last; ++dy) {
    const int64_t w = EllipseHalfWidth(c.rx, c.ry, dy);
    FillSpanRaw(clip, c.cy + dy, c.cx - w, c.cx + w, colour);
  }
}

}  // namespace

int64_t EllipseHalfWidth(int64_t rx, int64_t ry, int64_t dy) {
  if (dy < 0) dy = -dy;
  if (dy > ry) return -1;
  const int64_t a = 2 * rx + 1, b = 2 * ry + 1, v = 2 * dy;
  const WideUnsigned bSquared = static_cast<WideUnsigned>(b) * static_cast<WideUnsigned>(b);
  const WideUnsigned rhs = static_cast<WideUnsigned>(a) * static_cast<WideUnsigned>(a) *
                           (bSquared - static_cast<WideUnsigned>(v) * static_cast<WideUnsigned>(v));
  const double estimate = static_cast<double>(a) / (2.0 * static_cast<double>(b)) *
                          std::sqrt(static_cast<double>(b - v) * static_cast<double>(b + v));
  int64_t x = std::clamp(static_cast<int64_t>(estimate), int64_t{0}, rx);
  while (x > 0 && !InsideEllipse(bSquared, rhs, x)) --x;
  while (x < rx && InsideEllipse(bSquared, rhs, x + 1)) ++x;
  return x;
}

void StampCurvePixel(const ClipBox& clip, const LinePen& pen, int64_t x, int64_t y) {
  PlotRaw(clip, x, y, pen.colour);
  if (!pen.thick) return;
  PlotRaw(clip, x - 1, y, pen.colour);
  PlotRaw(clip, x + 1, y, pen.colour);
  PlotRaw(clip, x, y - 1, pen.colour);
  PlotRaw(clip, x, y + 1, pen.colour);
}

// Curves take the current colour and thickness but are always solid: a dash pattern
// walked along rows instead of along the curve would not read as one.
void Arc(int x, int y, int startAngle, int endAngle, int radius) {
  const ClipBox clip = DrawingClip();
  if (ClipEmpty(clip)) return;
  const Curve circle{AbsoluteX(x), AbsoluteY(y), RadiusOf(radius), RadiusOf(radius)};
  const AngleRange range = MakeAngleRange(startAngle, endAngle);
  StrokeOutline(clip, SolidPen(static_cast<uint8_t>(Graph.colour), Graph.thickness > NormWidth), circle, &range);
  SurfaceChanged();
}

void FillEllipse(int x, int y, int xRadius, int yRadius) {
  const ClipBox clip = DrawingClip();
  if (ClipEmpty(clip)) return;
  const Curve ellipse{AbsoluteX(x), AbsoluteY(y), RadiusOf(xRadius), RadiusOf(yRadius)};
  FillEllipseRows(clip, ellipse, FillColour());
  StrokeOutline(clip, SolidPen(static_cast<uint8_t>(Graph.colour), Graph.thickness > NormWidth), ellipse, nullptr);
  SurfaceChanged();
}
