// Entering and leaving graphics: the display class, the surface and the backend's display.
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/surface/surface.h"

namespace {

struct DisplayClass {
  int16_t driver;
  int16_t mode;
  int width;
  int height;
};

const DisplayClass VgaDisplay{VGA, VGAHi, 640, 480};
const DisplayClass EgaDisplay{EGA, EGAHi, 640, 350};
const DisplayClass EgaLowDisplay{EGA, EGALo, 640, 200};
const DisplayClass OtherDisplay{1, 0, 640, 480};  // only black and white are used there

std::string LowerCase(const char* text) {
  std::string lower;
  for (const char* c = text; *c != '\0'; ++c) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return lower;
}

// The machine stands in for the adapter: TAV_DISPLAY names its class, VGA by default.
DisplayClass DetectedDisplay() {
  const char* named = std::getenv("TAV_DISPLAY");
  const std::string display = named == nullptr ? std::string() : LowerCase(named);
  if (display == "ega") return EgaDisplay;
  if (display == "other") return OtherDisplay;
  return VgaDisplay;
}

// A driver asked for by number; false for one this machine cannot stand in for.
bool RequestedDisplay(int16_t driver, int16_t mode, DisplayClass& display) {
  if (driver == VGA) {
    display = VgaDisplay;
  } else if (driver == EGA) {
    display = mode == EGALo ? EgaLowDisplay : EgaDisplay;
  } else if (driver == OtherDisplay.driver) {
    display = OtherDisplay;
  } else {
    return false;
  }
  return true;
}

uint8_t Component(int value) { return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value)); }

}  // namespace

void InitGraph(int16_t& driver, int16_t& mode, [[maybe_unused]] const std::string& path) {
  DisplayClass display = DetectedDisplay();
  if (driver != Detect && !RequestedDisplay(driver, mode, display)) {
    Graph.result = grNotDetected;
    return;
  }
  driver = display.driver;
  mode = display.mode;
  OpenSurface(display.width, display.height);
  Graph.driver = display.driver;
  Graph.mode = display.mode;
  if (HostOpenDisplay()) return;
  CloseSurface();
  Graph.result = grInitFailed;
}

int GraphResult() {
  const int result = Graph.result;
  Graph.result = grOk;
  return result;
}

int GetMaxX() { return Graph.width - 1; }
int GetMaxY() { return Graph.height - 1; }

void RestoreCrtMode() {
  HostCloseDisplay();
  CloseSurface();
}

void SetRGBPalette(int colour, int red, int green, int blue) {
  Graph.palette[static_cast<size_t>(colour & 15)] = {Component(red), Component(green), Component(blue)};
  ++Graph.generation;
}
