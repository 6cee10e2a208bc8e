/*
 * Indexed pixels become the target's words by lookup in a 16-entry table, and enlargement is done
 * by plain repetition. ScaleRows finds where each framebuffer row lands, has ScaleRow widen it
 * there once, then copies the finished row downwards. ScaleRow picks a whole-word path for 4-byte
 * pixels and a byte-copying path for narrower ones. Nothing is kept between calls, and nothing is
 * clipped: the caller's target must have room for the scaled rows.
 */
#include "platform/sdl/sdl_convert.h"

#include <cstring>

ArgbTable ArgbFromPalette(const Palette16& palette) {
  ArgbTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& rgb = palette[i];
    // The top byte is full opacity; an entry {255, 128, 0} gives 0xFFFF8000.
    table[i] = 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | uint32_t{rgb[2]};
  }
  return table;
}

void ConvertToArgb(const uint8_t* indices, size_t count, const ArgbTable& table, uint32_t* out) {
  for (size_t i = 0; i < count; ++i) out[i] = table[indices[i] & 15u];
}

namespace {

void ScaleRow32(const uint8_t* indices, int width, int scale, const PixelTable& table, uint32_t* out) {
  if (scale == 1) return ConvertToArgb(indices, static_cast<size_t>(width), table, out);
  for (int x = 0; x < width; ++x) {
    const uint32_t word = table[indices[x] & 15u];
    for (int k = 0; k < scale; ++k) *out++ = word;
  }
}

// Other depths are rare (a 16-bit X server, say); the bytes of each word are copied in the
// machine's own order, as SDL lays them out.
void ScaleRowNarrow(const uint8_t* indices, int width, int scale, const PixelTable& table, int bytesPerPixel,
                    uint8_t* out) {
  const auto bytes = static_cast<size_t>(bytesPerPixel);
  for (int x = 0; x < width; ++x) {
    const uint32_t word = table[indices[x] & 15u];
    // The pixel's bytes are prepared once and then repeated; memcpy lets out sit at an odd
    // address.
    uint8_t copy[4];
    if (bytes == 2) {
      const auto half = static_cast<uint16_t>(word);
      std::memcpy(copy, &half, 2);
    } else if (bytes == 1) {
      copy[0] = static_cast<uint8_t>(word);
    } else {
      copy[0] = static_cast<uint8_t>(word);  // 24-bit pixels are stored low byte first
      copy[1] = static_cast<uint8_t>(word >> 8);
      copy[2] = static_cast<uint8_t>(word >> 16);
    }
    for (int k = 0; k < scale; ++k, out += bytes) std::memcpy(out, copy, bytes);
  }
}

}  // namespace

void ScaleRow(const uint8_t* indices, int width, int scale, const PixelTable& table, int bytesPerPixel,
              uint8_t* out) {
  if (bytesPerPixel == 4) {
    ScaleRow32(indices, width, scale, table, reinterpret_cast<uint32_t*>(out));
  } else {
    ScaleRowNarrow(indices, width, scale, table, bytesPerPixel, out);
  }
}

void ScaleRows(const uint8_t* frame, int width, int first, int last, const PixelTable& table,
               const ScaledTarget& target) {
  const auto w = static_cast<size_t>(width);
  const auto rowBytes = w * static_cast<size_t>(target.scale) * static_cast<size_t>(target.bytesPerPixel);
  const auto pitch = static_cast<size_t>(target.pitchBytes);
  for (int y = first; y <= last; ++y) {
    uint8_t* row = target.pixels + static_cast<size_t>(target.top + y * target.scale) * pitch +
                   static_cast<size_t>(target.left) * static_cast<size_t>(target.bytesPerPixel);
    ScaleRow(frame + static_cast<size_t>(y) * w, width, target.scale, table, target.bytesPerPixel, row);
    for (int k = 1; k < target.scale; ++k) std::memcpy(row + static_cast<size_t>(k) * pitch, row, rowBytes);
  }
}
