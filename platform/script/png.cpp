/*
 * Turns the framebuffer and its 16-entry palette into a PNG with libpng's simplified API, straight
 * into a file or into a string. Both ways check the pixel buffer first, then share one description
 * of the image.
 */
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/script/script.h"
#include "platform/surface/surface.h"

namespace {

bool ScreenReady() {
  // libpng reads width times height bytes from the buffer, so an empty screen or a buffer of
  // another size is refused.
  return Graph.width > 0 && Graph.height > 0 &&
         Graph.pixels.size() == static_cast<size_t>(Graph.width) * static_cast<size_t>(Graph.height);
}

// An 8-bit palette image of the framebuffer as it is, one PNG pixel per screen pixel, so
// that a shot shows exactly the palette indices the program drew.
void DescribeScreen(png_image& image, uint8_t* colourMap) {
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(Graph.width);
  image.height = static_cast<png_uint_32>(Graph.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  for (size_t i = 0; i < 16; ++i) std::memcpy(colourMap + 3 * i, Graph.palette[i].data(), 3);
}

}  // namespace

bool WriteScreenPng(const std::string& path) {
  if (!ScreenReady()) return false;
  png_image image;
  uint8_t colourMap[16 * 3];
  DescribeScreen(image, colourMap);
  const int written = png_image_write_to_file(&image, path.c_str(), 0, Graph.pixels.data(), 0, colourMap);
  png_image_free(&image);
  return written != 0;
}

bool ScreenPngBytes(std::string& bytes) {
  bytes.clear();
  if (!ScreenReady()) return false;
  png_image image;
  uint8_t colourMap[16 * 3];
  DescribeScreen(image, colourMap);
  // The first call, given no buffer, works out the size; the second writes into the string made
  // that long.
  png_alloc_size_t size = 0;
  int done = png_image_write_to_memory(&image, nullptr, &size, 0, Graph.pixels.data(), 0, colourMap);
  if (done != 0) {
    bytes.resize(size);
    done = png_image_write_to_memory(&image, bytes.data(), &size, 0, Graph.pixels.data(), 0, colourMap);
  }
  png_image_free(&image);
  // A failed write leaves the string empty, not half filled.
  bytes.resize(done != 0 ? size : 0);
  return done != 0;
}
