#include "platform/sdl/sdl_convert.h"

ArgbTable ArgbFromPalette(const Palette16& palette) {
  ArgbTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& rgb = palette[i];
    table[i] = 0xFF000000u | (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | uint32_t{rgb[2]};
  }
  return table;
}

void ConvertToArgb(const uint8_t* indices, size_t count, const ArgbTable& table, uint32_t* out) {
  for (size_t i = 0; i < count; ++i) out[i] = table[indices[i] & 15u];
}

void ConvertFrameToArgb(const uint8_t* indices, int width, int height, const Palette16& palette,
                        void* out, int pitchBytes) {
  if (width <= 0 || height <= 0) return;
  const ArgbTable table = ArgbFromPalette(palette);
  auto* row = static_cast<uint8_t*>(out);
  const auto w = static_cast<size_t>(width);
  for (int y = 0; y < height; ++y) {
    ConvertToArgb(indices + static_cast<size_t>(y) * w, w, table, reinterpret_cast<uint32_t*>(row));
    row += pitchBytes;
  }
}
