#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/sdl_convert.h"
#include "platform/surface/surface.h"

namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;  // of the texture, the framebuffer's size at opening
  int height = 0;
  uint64_t shownGeneration = 0;
  std::vector<uint8_t> shownPixels;  // what the texture holds, to send only the rows that changed
  Palette16 shownPalette{};
  bool textureValid = false;
  bool repaint = false;
  bool fullScreen = false;
  bool cursorVisible = false;
};

WindowState Win;

SDL_Rect UsableArea(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, width, height};
  return usable;
}

int UsableScale(int width, int height) {
  const SDL_Rect usable = UsableArea(width, height);
  return WindowScale(width, height, usable.w, usable.h, std::getenv("TAV_SCALE"));
}

// The title bar is known only once the window exists, and a factor that fits the desktop
// without it may not fit with it. The window manager tells the frame's size a moment
// after the window appears; a fifth of a second is waited for it at most (without a
// window manager there is none). Only the height counts: the side edges of a frame are a
// pixel or two, and a picture that exactly fills the desktop's width may lose them.
void FitFrameInUsableArea(int scale) {
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int tries = 0; tries < 10 && top + left + bottom + right == 0; ++tries) {
    SDL_Delay(20);
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(Win.window, &top, &left, &bottom, &right) != 0) return;
  }
  const SDL_Rect usable = UsableArea(Win.width, Win.height);
  const int fitted = WindowScale(Win.width, Win.height, usable.w, usable.h - top - bottom,
                                 std::getenv("TAV_SCALE"));
  if (fitted == scale) return;
  SDL_SetWindowSize(Win.window, Win.width * fitted, Win.height * fitted);
  SDL_SetWindowPosition(Win.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool CreateWindowAndRenderer(int scale) {
  Win.window = SDL_CreateWindow("TAV - reconnaissance de vues", SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, Win.width * scale, Win.height * scale,
                                SDL_WINDOW_SHOWN);
  if (Win.window == nullptr) return false;
  FitFrameInUsableArea(scale);
  Win.renderer = SDL_CreateRenderer(Win.window, -1, 0);
  if (Win.renderer == nullptr) Win.renderer = SDL_CreateRenderer(Win.window, -1, SDL_RENDERER_SOFTWARE);
  if (Win.renderer == nullptr) return false;
  // The logical size maps mouse positions back to framebuffer pixels and, with whole
  // scaling, letter-boxes the picture when the window is larger than a multiple.
  SDL_RenderSetLogicalSize(Win.renderer, Win.width, Win.height);
  SDL_RenderSetIntegerScale(Win.renderer, SDL_TRUE);
  Win.texture = SDL_CreateTexture(Win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  Win.width, Win.height);
  return Win.texture != nullptr;
}

void DestroyWindow() {
  if (Win.texture != nullptr) SDL_DestroyTexture(Win.texture);
  if (Win.renderer != nullptr) SDL_DestroyRenderer(Win.renderer);
  if (Win.window != nullptr) SDL_DestroyWindow(Win.window);
  const bool cursor = Win.cursorVisible;
  Win = WindowState{};
  Win.cursorVisible = cursor;
}

// The program itself only reports a graphics error number; whoever starts it on a machine
// without a usable display needs the window system's own reason to mend it.
bool NoWindow(const std::string& reason) {
  std::fprintf(stderr, "no window: %s\n", reason.c_str());
  return false;
}

// Without any display SDL falls back on drivers that draw nowhere; the pupil would face an
// empty screen and a program waiting for clicks that cannot come. They are taken only when
// asked for by name.
bool VideoDriverShowsAnything() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked != nullptr && name == asked;
}

bool FrameMatchesTexture() {
  return Graph.width == Win.width && Graph.height == Win.height &&
         Graph.pixels.size() == static_cast<size_t>(Win.width) * static_cast<size_t>(Win.height);
}

bool RowChanged(int y) {
  const size_t w = static_cast<size_t>(Win.width), at = static_cast<size_t>(y) * w;
  return std::memcmp(Graph.pixels.data() + at, Win.shownPixels.data() + at, w) != 0;
}

// The band of rows that differ from what the texture holds; the whole frame when the
// palette changed or nothing is held yet. A blinking cursor then costs one row, not 480.
bool ChangedRows(int& first, int& last) {
  first = 0;
  last = Win.height - 1;
  if (!Win.textureValid || Win.shownPalette != Graph.palette || Win.shownPixels.size() != Graph.pixels.size()) {
    return true;
  }
  while (first <= last && !RowChanged(first)) ++first;
  while (last >= first && !RowChanged(last)) --last;
  return first <= last;
}

void UpdateTexture() {
  int first = 0, last = 0;
  if (ChangedRows(first, last)) {
    const SDL_Rect band{0, first, Win.width, last - first + 1};
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Win.texture, &band, &target, &pitch) != 0) return;
    const size_t from = static_cast<size_t>(first) * static_cast<size_t>(Win.width);
    ConvertFrameToArgb(Graph.pixels.data() + from, Win.width, band.h, Graph.palette, target, pitch);
    SDL_UnlockTexture(Win.texture);
    if (Win.shownPixels.size() != Graph.pixels.size()) Win.shownPixels = Graph.pixels;
    std::memcpy(Win.shownPixels.data() + from, Graph.pixels.data() + from, static_cast<size_t>(band.h) * static_cast<size_t>(Win.width));
    Win.shownPalette = Graph.palette;
  }
  Win.shownGeneration = Graph.generation;
  Win.textureValid = true;
}

}  // namespace

int WindowScale(int width, int height, int usableWidth, int usableHeight, const char* forced) {
  if (forced != nullptr && *forced != 0) {
    char* end = nullptr;
    const long value = std::strtol(forced, &end, 10);
    if (*end == 0 && value >= 1 && value <= MaxWindowScale) return static_cast<int>(value);
  }
  if (width <= 0 || height <= 0) return 1;
  const int fit = std::min(usableWidth / width, usableHeight / height);
  return std::clamp(fit, 1, MaxWindowScale);
}

bool SdlWindowOpen() {
  if (Win.window != nullptr) return true;
  if (!Graph.open || Graph.width <= 0 || Graph.height <= 0) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoWindow(SDL_GetError());
  if (!VideoDriverShowsAnything()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    NoWindow(std::string("no display reached, only the video driver \"") + (driver != nullptr ? driver : "") +
             "\", which shows nothing");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  Win.width = Graph.width;
  Win.height = Graph.height;
  if (!CreateWindowAndRenderer(UsableScale(Win.width, Win.height))) {
    NoWindow(SDL_GetError());
    DestroyWindow();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_ShowCursor(Win.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
  SDL_StartTextInput();
  Win.repaint = true;
  SdlWindowPresent();
  return true;
}

void SdlWindowClose() {
  if (Win.window == nullptr) return;
  SDL_StopTextInput();
  DestroyWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowIsOpen() { return Win.window != nullptr; }

void SdlWindowPresent() {
  if (Win.window == nullptr || !FrameMatchesTexture()) return;
  const bool changed = !Win.textureValid || Graph.generation != Win.shownGeneration;
  if (!changed && !Win.repaint) return;
  if (changed) UpdateTexture();
  SDL_SetRenderDrawColor(Win.renderer, 0, 0, 0, 255);
  SDL_RenderClear(Win.renderer);
  SDL_RenderCopy(Win.renderer, Win.texture, nullptr, nullptr);
  SDL_RenderPresent(Win.renderer);
  Win.repaint = false;
}

// Uncovered or resized: the texture is sent whole again, in case the renderer lost it.
void SdlWindowInvalidate() {
  Win.repaint = true;
  Win.textureValid = false;
}

void SdlWindowToggleFullScreen() {
  if (Win.window == nullptr) return;
  const Uint32 flags = Win.fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(Win.window, flags) == 0) Win.fullScreen = !Win.fullScreen;
  Win.repaint = true;
}

void SdlWindowShowCursor(bool visible) {
  Win.cursorVisible = visible;
  if (Win.window != nullptr) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
