/*
 * Holds the shared graphics state, resets it on opening, and derives from it the box that drawing
 * may write.
 */
#include "platform/surface/surface.h"

GraphState Graph;

const std::array<std::array<uint8_t, 3>, 16> StandardPalette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

void OpenSurface(int width, int height) {
  // The count survives the reset and moves on, so reopening also reads as a change.
  const uint64_t generation = Graph.generation;
  Graph = GraphState{};
  Graph.generation = generation + 1;
  Graph.open = true;
  Graph.width = width;
  Graph.height = height;
  Graph.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  Graph.palette = StandardPalette;
  Graph.view = ViewPortRect{0, 0, width - 1, height - 1, true};
}

void CloseSurface() {
  Graph.open = false;
}

ClipBox DrawingClip() {
  ClipBox c{0, 0, Graph.width - 1, Graph.height - 1};
  // PixelRow does not check the buffer's size, so a mismatch must give an empty box.
  if (!Graph.open || Graph.pixels.size() != static_cast<size_t>(Graph.width) * static_cast<size_t>(Graph.height)) {
    return ClipBox{0, 0, -1, -1};
  }
  const ViewPortRect& v = Graph.view;
  if (!v.clip) return c;
  // At width 640, a viewport spanning 700..800 becomes 700..639, which is empty.
  if (v.x1 > c.x1) c.x1 = v.x1;
  if (v.y1 > c.y1) c.y1 = v.y1;
  if (v.x2 < c.x2) c.x2 = v.x2;
  if (v.y2 < c.y2) c.y2 = v.y2;
  return c;
}
