/*
 * Turns text strokes and blocks into single pixels, each written through PlotAbsolute.
 * CurrentTextArea works out the writable rectangle from the shared Graph state, and the two
 * drawing functions take such a rectangle as a parameter and plot nothing outside it. Coordinates
 * stay in 64 bits until a pixel is known to lie in that rectangle, and only then are narrowed to
 * int.
 */
#include "platform/surface/text_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/surface/surface.h"

namespace {

// A stroke ending farther than this outside the area is cut before it is walked.
constexpr int64_t FarOutside = 4096;

bool Inside(int64_t x, int64_t y, const TextArea& a) { return x >= a.x1 && x <= a.x2 && y >= a.y1 && y <= a.y2; }

bool Near(int64_t x, int64_t y, const TextArea& a) {
  return x >= a.x1 - FarOutside && x <= a.x2 + FarOutside && y >= a.y1 - FarOutside && y <= a.y2 + FarOutside;
}

// Cuts the segment to the area (Liang-Barsky); false when nothing of it is inside.
bool ClipSegment(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2, const TextArea& a) {
  const double dx = static_cast<double>(x2 - x1);
  const double dy = static_cast<double>(y2 - y1);
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(x1 - a.x1), static_cast<double>(a.x2 - x1),
                       static_cast<double>(y1 - a.y1), static_cast<double>(a.y2 - y1)};
  double t0 = 0.0;
  double t1 = 1.0;
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, so there is no crossing to compute and dividing by p
    // would fail; a negative q means it lies wholly on the outer side.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the segment enters across this edge, which raises t0; otherwise it
    // leaves, which lowers t1. For x from -10000 to 10000 in an area 0 to 639, t0 becomes 0.5 and
    // t1 0.53195, giving new ends 0 and 639.
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  // The start is copied because x1 and y1 are overwritten before the second end is computed from
  // them.
  const double ox = static_cast<double>(x1);
  const double oy = static_cast<double>(y1);
  x1 = std::llround(ox + t0 * dx);
  y1 = std::llround(oy + t0 * dy);
  x2 = std::llround(ox + t1 * dx);
  y2 = std::llround(oy + t1 * dy);
  return true;
}

}  // namespace

TextArea CurrentTextArea() {
  TextArea a{0, 0, Graph.width - 1, Graph.height - 1};
  // A viewport that misses the framebuffer leaves x1 > x2 or y1 > y2; DrawTextLine rejects such an
  // area and the loops of FillTextBlock never start.
  if (Graph.view.clip) {
    a.x1 = std::max<int64_t>(a.x1, Graph.view.x1);
    a.y1 = std::max<int64_t>(a.y1, Graph.view.y1);
    a.x2 = std::min<int64_t>(a.x2, Graph.view.x2);
    a.y2 = std::min<int64_t>(a.y2, Graph.view.y2);
  }
  return a;
}

void DrawTextLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, const TextArea& area) {
  if (area.x1 > area.x2 || area.y1 > area.y2) return;
  if (std::max(x1, x2) < area.x1 || std::min(x1, x2) > area.x2 || std::max(y1, y2) < area.y1 ||
      std::min(y1, y2) > area.y2)
    return;
  // Only a far-reaching stroke is cut before it is walked, so that text near an edge keeps
  // exactly the pixels it has when it lies in the open.
  if ((!Near(x1, y1, area) || !Near(x2, y2, area)) && !ClipSegment(x1, y1, x2, y2, area)) return;
  const int64_t dx = std::llabs(x2 - x1);
  // Keeping dy negative lets one error term serve all directions. From (0,0) to (3,1), dx is 3, dy
  // is -1 and err starts at 2, which plots (0,0), (1,0), (2,1) and (3,1).
  const int64_t dy = -std::llabs(y2 - y1);
  const int64_t sx = x1 < x2 ? 1 : -1;
  const int64_t sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  for (;;) {
    if (Inside(x1, y1, area)) PlotAbsolute(static_cast<int>(x1), static_cast<int>(y1), colour);
    // The end test follows the plot, so a stroke of zero length still leaves one pixel.
    if (x1 == x2 && y1 == y2) return;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void FillTextBlock(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int colour, const TextArea& area) {
  const int64_t left = std::max(x1, area.x1);
  // The block's right and bottom are exclusive while the area's are inclusive, hence the -1: x1 =
  // 5 and x2 = 8 fill columns 5, 6 and 7.
  const int64_t right = std::min(x2 - 1, area.x2);
  const int64_t top = std::max(y1, area.y1);
  const int64_t bottom = std::min(y2 - 1, area.y2);
  for (int64_t y = top; y <= bottom; ++y)
    for (int64_t x = left; x <= right; ++x) PlotAbsolute(static_cast<int>(x), static_cast<int>(y), colour);
}
