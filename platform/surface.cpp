/*
 * Resets the shared drawing state to a framebuffer of zeros with the standard colours, or marks it
 * closed.
 */
#include "platform/surface.h"

GraphState Graph;

const std::array<std::array<uint8_t, 3>, 16> StandardPalette = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

void OpenSurface(int width, int height) {
  // Carried across the reset, so the new surface's generation differs from the old one's.
  const uint64_t generation = Graph.generation;
  Graph = GraphState{};
  Graph.generation = generation + 1;
  Graph.open = true;
  Graph.width = width;
  Graph.height = height;
  Graph.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  Graph.palette = StandardPalette;
  // Corners are inclusive: width 640 gives x2 = 639.
  Graph.view = ViewPortRect{0, 0, width - 1, height - 1, true};
}

// Pixels, size and palette stay until the next open.
void CloseSurface() {
  Graph.open = false;
}
