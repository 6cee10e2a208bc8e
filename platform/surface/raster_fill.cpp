// Filled polygons: an even-odd scanline fill over pixel centres, closed by the boundary
// pixels, then the outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface/raster.h"

namespace {

struct Vertex {
  int64_t x;
  int64_t y;
};

std::vector<Vertex> AbsoluteVertices(int count, const PointType* points) {
  std::vector<Vertex> vertices(static_cast<size_t>(count));
  for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = Vertex{AbsoluteX(points[i].x), AbsoluteY(points[i].y)};
  return vertices;
}

// Where the row through pixel centres y crosses the edges, sorted. An edge counts on the
// rows from its upper end up to but not including its lower end, so that a vertex shared
// by two edges is counted once or twice as the even-odd rule needs.
void RowCrossings(const std::vector<Vertex>& v, int64_t y, std::vector<double>& crossings) {
  crossings.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % v.size()];
    if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
    const double along = static_cast<double>(y - a.y) * static_cast<double>(b.x - a.x) / static_cast<double>(b.y - a.y);
    crossings.push_back(static_cast<double>(a.x) + along);
  }
  std::sort(crossings.begin(), crossings.end());
}

// The pixel centres from crossing a to crossing b, boundary included.
void FillBetween(const ClipBox& clip, int64_t y, double a, double b, uint8_t colour) {
  const double lo = static_cast<double>(clip.x1) - 1.0, hi = static_cast<double>(clip.x2) + 1.0;
  a = std::clamp(std::ceil(a), lo, hi);
  b = std::clamp(std::floor(b), lo, hi);
  FillSpanRaw(clip, y, static_cast<int64_t>(a), static_cast<int64_t>(b), colour);
}

void FillInterior(const ClipBox& clip, const std::vector<Vertex>& v, uint8_t colour) {
  int64_t top = v[0].y, bottom = v[0].y;
  for (const Vertex& p : v) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  top = std::max(top, int64_t{clip.y1});
  bottom = std::min(bottom, int64_t{clip.y2});
  std::vector<double> crossings;
  for (int64_t y = top; y <= bottom; ++y) {
    RowCrossings(v, y, crossings);
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) FillBetween(clip, y, crossings[k], crossings[k + 1], colour);
  }
}

void StrokeClosed(const ClipBox& clip, const LinePen& pen, const std::vector<Vertex>& v) {
  for (size_t i = 0; i < v.size(); ++i) {
    const Vertex& a = v[i];
    const Vertex& b = v[(i + 1) % v.size()];
    RasterLine(clip, pen, a.x, a.y, b.x, b.y);
  }
}

}  // namespace

// The boundary pixels are painted in the fill colour before an outline with gaps goes over
// them, so that a dotted outline shows the fill, not what was under it, between its dots.
// A solid outline covers them all by itself.
void FillPoly(int count, const PointType* points) {
  const ClipBox clip = DrawingClip();
  if (count <= 0 || points == nullptr || ClipEmpty(clip)) return;
  const std::vector<Vertex> vertices = AbsoluteVertices(count, points);
  const uint8_t fill = FillColour();
  const LinePen outline = CurrentPen();
  FillInterior(clip, vertices, fill);
  if (outline.period != 1) StrokeClosed(clip, SolidPen(fill, false), vertices);
  StrokeClosed(clip, outline, vertices);
  SurfaceChanged();
}
