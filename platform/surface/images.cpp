// Screen images: saving a rectangle of pixels into a block and putting it back, and the
// heap blocks that hold them.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graphics.h"
#include "platform/surface/raster.h"

namespace {

int LiveBlocks = 0;

// A block's width and height are 16-bit words: wider rectangles are cut to 65535.
struct BlockShape {
  int64_t left;
  int64_t top;
  uint32_t width;
  uint32_t height;
};

uint32_t SideLength(int64_t a, int64_t b) {
  const int64_t length = (a < b ? b - a : a - b) + 1;
  return static_cast<uint32_t>(std::min<int64_t>(length, 0xFFFF));
}

BlockShape ShapeOf(int x1, int y1, int x2, int y2) {
  return BlockShape{AbsoluteX(std::min(x1, x2)), AbsoluteY(std::min(y1, y2)), SideLength(x1, x2), SideLength(y1, y2)};
}

uint8_t Combined(uint8_t screen, uint8_t image, int op) {
  if (op == XORPut) return static_cast<uint8_t>((screen ^ image) & 15);
  if (op == OrPut) return static_cast<uint8_t>((screen | image) & 15);
  if (op == AndPut) return static_cast<uint8_t>(screen & image & 15);
  if (op == NotPut) return static_cast<uint8_t>(~image & 15);
  return static_cast<uint8_t>(image & 15);
}

// Eight pixels a word; the mask keeps a damaged block from putting a colour the palette
// does not have.
void CopyColours(uint8_t* target, const uint8_t* source, size_t count) {
  size_t k = 0;
  for (; k + 8 <= count; k += 8) {
    uint64_t word;
    std::memcpy(&word, source + k, 8);
    word &= 0x0F0F0F0F0F0F0F0FULL;
    std::memcpy(target + k, &word, 8);
  }
  for (; k < count; ++k) target[k] = static_cast<uint8_t>(source[k] & 15);
}

void GetRow(uint8_t* target, int64_t x, int64_t y, uint32_t width) {
  std::memset(target, 0, width);
  if (y < 0 || y >= Graph.height || Graph.pixels.empty()) return;
  const int64_t first = std::max<int64_t>(0, -x);
  const int64_t last = std::min<int64_t>(width, Graph.width - x) - 1;
  if (first <= last) std::memcpy(target + first, PixelRow(y) + (x + first), static_cast<size_t>(last - first + 1));
}

void PutRow(const uint8_t* source, int64_t x, int64_t y, uint32_t width, int op) {
  const int64_t first = std::max<int64_t>(0, -x);
  const int64_t last = std::min<int64_t>(width, Graph.width - x) - 1;
  if (first > last) return;
  uint8_t* row = PixelRow(y);
  if (op == CopyPut || op < CopyPut || op > NotPut) {  // the boxes' own case, and any op not known
    CopyColours(row + (x + first), source + first, static_cast<size_t>(last - first + 1));
    return;
  }
  for (int64_t i = first; i <= last; ++i) row[x + i] = Combined(row[x + i], source[i], op);
}

}  // namespace

uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  const BlockShape shape = ShapeOf(x1, y1, x2, y2);
  return 4 + shape.width * shape.height;
}

// Pixels of the rectangle that are off the framebuffer are saved as 0.
void GetImage(int x1, int y1, int x2, int y2, uint8_t* block) {
  if (block == nullptr) return;
  const BlockShape shape = ShapeOf(x1, y1, x2, y2);
  block[0] = static_cast<uint8_t>(shape.width & 0xFF);
  block[1] = static_cast<uint8_t>(shape.width >> 8);
  block[2] = static_cast<uint8_t>(shape.height & 0xFF);
  block[3] = static_cast<uint8_t>(shape.height >> 8);
  for (uint32_t j = 0; j < shape.height; ++j) {
    GetRow(block + 4 + static_cast<size_t>(j) * shape.width, shape.left, shape.top + j, shape.width);
  }
}

void PutImage(int x, int y, const uint8_t* block, int op) {
  if (block == nullptr || !Graph.open) return;
  const uint32_t width = block[0] | (uint32_t{block[1]} << 8);
  const uint32_t height = block[2] | (uint32_t{block[3]} << 8);
  const int64_t left = AbsoluteX(x), top = AbsoluteY(y);
  for (uint32_t j = 0; j < height; ++j) {
    const int64_t row = top + j;
    if (row >= 0 && row < Graph.height) PutRow(block + 4 + static_cast<size_t>(j) * width, left, row, width, op);
  }
  SurfaceChanged();
}

uint8_t* AllocImageBlock(uint32_t size) {
  auto* block = static_cast<uint8_t*>(std::calloc(std::max<uint32_t>(size, 1), 1));
  if (block != nullptr) ++LiveBlocks;
  return block;
}

void FreeImageBlock(uint8_t*& block) {
  if (block == nullptr) return;
  std::free(block);
  block = nullptr;
  --LiveBlocks;
}

int LiveImageBlocks() { return LiveBlocks; }
