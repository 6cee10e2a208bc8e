// The framebuffer behind the graphics operations, and the one state record they share.
// Backends read the pixels and the palette to show them; tests read single pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct ViewPortRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool clip = true;
};

struct GraphState {
  bool open = false;
  int width = 0;
  int height = 0;
  int driver = 0;
  int mode = 0;
  int result = 0;
  std::vector<uint8_t> pixels;                  // width * height palette indices
  std::array<std::array<uint8_t, 3>, 16> palette{};  // RGB, 0..255
  uint64_t generation = 0;                      // bumped by every change of pixels or palette
  ViewPortRect view;
  int colour = 15;
  int lineStyle = 0;
  unsigned linePattern = 0xFFFF;
  int thickness = 1;
  int fillPattern = 1;
  int fillColour = 15;
  int curX = 0;  // current position, viewport-relative
  int curY = 0;
  int font = 0;
  int direction = 0;
  int charSize = 1;
  int horiz = 0;  // LeftText
  int vert = 2;   // TopText
  bool userSize = false;
  int userMultX = 1;
  int userDivX = 1;
  int userMultY = 1;
  int userDivY = 1;
};

extern GraphState Graph;

// The standard 16 colours of the PC palette.
extern const std::array<std::array<uint8_t, 3>, 16> StandardPalette;

// Opens a framebuffer of the given size with the standard palette and default state,
// all pixels 0. Used by InitGraph and by tests that draw without a backend.
void OpenSurface(int width, int height);
void CloseSurface();

// Writes one pixel in framebuffer coordinates, if it lies inside the framebuffer and,
// when clipping is on, inside the viewport. Every drawing operation ends here.
inline void PlotAbsolute(int x, int y, int colour) {
  const ViewPortRect& v = Graph.view;
  if (x < 0 || y < 0 || x >= Graph.width || y >= Graph.height) return;
  if (v.clip && (x < v.x1 || x > v.x2 || y < v.y1 || y > v.y2)) return;
  Graph.pixels[static_cast<size_t>(y) * static_cast<size_t>(Graph.width) + static_cast<size_t>(x)] =
      static_cast<uint8_t>(colour & 15);
  ++Graph.generation;
}

// Framebuffer pixel, 0 outside it.
inline int PixelAt(int x, int y) {
  if (x < 0 || y < 0 || x >= Graph.width || y >= Graph.height) return 0;
  return Graph.pixels[static_cast<size_t>(y) * static_cast<size_t>(Graph.width) + static_cast<size_t>(x)];
}

// The part of the framebuffer an operation may write, in framebuffer coordinates: the
// framebuffer itself, cut to the viewport when clipping is on. Empty when x1 > x2 (no
// surface, or a viewport wholly off the framebuffer).
struct ClipBox {
  int x1;
  int y1;
  int x2;
  int y2;
};
ClipBox DrawingClip();
inline bool ClipEmpty(const ClipBox& c) { return c.x1 > c.x2 || c.y1 > c.y2; }
inline bool InClip(const ClipBox& c, int64_t x, int64_t y) {
  return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

// Viewport-relative to framebuffer coordinates, widened so that no int argument overflows.
inline int64_t AbsoluteX(int x) { return static_cast<int64_t>(x) + Graph.view.x1; }
inline int64_t AbsoluteY(int y) { return static_cast<int64_t>(y) + Graph.view.y1; }

// The raw writers below do not bump Graph.generation: an operation built on them writes
// all its pixels, then bumps it once, so that a backend never redraws per pixel.
inline uint8_t* PixelRow(int64_t y) {
  return Graph.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Graph.width);
}
inline void PlotRaw(const ClipBox& c, int64_t x, int64_t y, uint8_t colour) {
  if (InClip(c, x, y)) PixelRow(y)[x] = colour;
}
// Row y from x1 to x2 inclusive, cut to the clip box; any int64 range is safe.
inline void FillSpanRaw(const ClipBox& c, int64_t y, int64_t x1, int64_t x2, uint8_t colour) {
  if (y < c.y1 || y > c.y2) return;
  if (x1 < c.x1) x1 = c.x1;
  if (x2 > c.x2) x2 = c.x2;
  if (x1 > x2) return;
  std::memset(PixelRow(y) + x1, colour, static_cast<size_t>(x2 - x1 + 1));
}
inline void SurfaceChanged() { ++Graph.generation; }
