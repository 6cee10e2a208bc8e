// Turning the indexed framebuffer into the window's 32-bit pixels. Kept apart from the
// window so that it can be measured and checked without a display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Palette16 = std::array<std::array<uint8_t, 3>, 16>;
using ArgbTable = std::array<uint32_t, 16>;

// Opaque ARGB8888 words of the 16 palette entries.
ArgbTable ArgbFromPalette(const Palette16& palette);

// Writes count pixels; an index is taken modulo 16, as every colour of the surface is.
void ConvertToArgb(const uint8_t* indices, size_t count, const ArgbTable& table, uint32_t* out);

// One framebuffer row after another into a destination whose rows are pitchBytes apart
// (a locked texture's rows may be padded).
void ConvertFrameToArgb(const uint8_t* indices, int width, int height, const Palette16& palette,
                        void* out, int pitchBytes);
