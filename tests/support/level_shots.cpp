/*
 * Reads screenshots back as palette indices, so that tests can compare colour numbers. The colours
 * are looked up in Graph.palette as it stands at the call, so the palette of the shot must still
 * be in force.
 */
#include "support/level_shots.h"

#include <cstring>
#include <filesystem>

#include "platform/surface/surface.h"
#include "support/png_file.h"

std::string LevelShotFolder() {
  const std::string folder = std::string(TAV_BUILD_DIR) + "/test-shots";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

std::vector<int> ReadShotIndices(const std::string& name) {
  const std::vector<uint8_t> rgb = ReadRgbPng(LevelShotFolder() + "/" + name + ".png").rgb;
  if (rgb.empty()) return {};
  std::vector<int> pixels(rgb.size() / 3, -1);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // The first match wins: of two equal palette entries the lower index is reported.
    for (int c = 0; c < 16; ++c) {
      if (std::memcmp(Graph.palette[static_cast<size_t>(c)].data(), &rgb[3 * i], 3) == 0) {
        pixels[i] = c;
        break;
      }
    }
  }
  return pixels;
}

std::vector<int> ShotRegion(const std::vector<int>& shot, int x1, int y1, int x2, int y2) {
  std::vector<int> region;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const size_t at = static_cast<size_t>(y) * 640 + static_cast<size_t>(x);
      // -2 marks a place past the end of the shot, apart from the -1 of an unknown colour.
      region.push_back(at < shot.size() ? shot[at] : -2);
    }
  }
  return region;
}
