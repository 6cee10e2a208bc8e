// The drawing state: viewport, colours, styles, single pixels and the current position.
#include "platform/graphics.h"

#include <climits>

#include "platform/surface/raster.h"

namespace {

bool ViewPortFits(int x1, int y1, int x2, int y2) {
  return x1 >= 0 && y1 >= 0 && x1 <= x2 && y1 <= y2 && x2 < Graph.width && y2 < Graph.height;
}

int SaturatedInt(int64_t value) {
  if (value < INT_MIN) return INT_MIN;
  if (value > INT_MAX) return INT_MAX;
  return static_cast<int>(value);
}

}  // namespace

// A viewport that is empty or leaves the framebuffer is refused and the previous one
// stays, so that the origin of later drawing is never shifted by a silent correction.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  if (!ViewPortFits(x1, y1, x2, y2)) return;
  Graph.view = ViewPortRect{x1, y1, x2, y2, clip};
  Graph.curX = 0;
  Graph.curY = 0;
}

void ClearViewPort() {
  Graph.curX = 0;
  Graph.curY = 0;
  const ViewPortRect& v = Graph.view;
  if (ClipEmpty(DrawingClip()) || !ViewPortFits(v.x1, v.y1, v.x2, v.y2)) return;
  const ClipBox box{v.x1, v.y1, v.x2, v.y2};
  for (int y = box.y1; y <= box.y2; ++y) FillSpanRaw(box, y, box.x1, box.x2, 0);
  SurfaceChanged();
}

void SetColor(int colour) { Graph.colour = colour & 15; }
int GetColor() { return Graph.colour; }

int GetPixel(int x, int y) {
  const int64_t ax = AbsoluteX(x), ay = AbsoluteY(y);
  if (ax < 0 || ay < 0 || ax >= Graph.width || ay >= Graph.height) return 0;
  return PixelAt(static_cast<int>(ax), static_cast<int>(ay));
}

void PutPixel(int x, int y, int colour) {
  const ClipBox clip = DrawingClip();
  const int64_t ax = AbsoluteX(x), ay = AbsoluteY(y);
  if (!InClip(clip, ax, ay)) return;
  PlotRaw(clip, ax, ay, static_cast<uint8_t>(colour & 15));
  SurfaceChanged();
}

// Any thickness above normal is drawn thick; a style not known is drawn solid.
void SetLineStyle(int style, unsigned pattern, int thickness) {
  Graph.lineStyle = style;
  Graph.linePattern = pattern & 0xFFFFU;
  Graph.thickness = thickness > NormWidth ? ThickWidth : NormWidth;
}

void SetFillStyle(int pattern, int colour) {
  Graph.fillPattern = pattern;
  Graph.fillColour = colour & 15;
}

// EmptyFill paints the background colour; every other pattern paints solid.
uint8_t FillColour() { return static_cast<uint8_t>(Graph.fillPattern == EmptyFill ? 0 : Graph.fillColour & 15); }

void MoveTo(int x, int y) {
  Graph.curX = x;
  Graph.curY = y;
}

void LineTo(int x, int y) {
  Line(Graph.curX, Graph.curY, x, y);
  MoveTo(x, y);
}

void LineRel(int dx, int dy) {
  LineTo(SaturatedInt(int64_t{Graph.curX} + dx), SaturatedInt(int64_t{Graph.curY} + dy));
}

int GetX() { return Graph.curX; }
int GetY() { return Graph.curY; }
