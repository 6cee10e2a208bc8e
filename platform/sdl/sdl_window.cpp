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
#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/sdl_x11_scaled.h"
#include "platform/surface/surface.h"

namespace {

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the window's own pixels, as last handed out by SDL
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  PictureLayout layout{1, 0, 0};
  int windowScale = 1;  // of the window out of full screen
  int width = 0;  // of the framebuffer at opening
  int height = 0;
  uint64_t shownGeneration = 0;
  std::vector<uint8_t> shownPixels;  // what the window holds, to convert only the rows that changed
  Palette16 shownPalette{};
  bool drawn = false;   // the surface holds the whole picture
  bool resend = false;  // the server lost the window's contents: send the surface whole
  bool shown = false;
  bool firstBackground = false;  // the first picture is the window's background in the server
  bool serverScales = false;     // every frame goes at its own size into a pixmap the server scales
  bool frameFitted = false;
  bool fullScreen = false;
  bool cursorVisible = false;
};

WindowState Win;

SDL_Rect UsableArea(int width, int height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, width, height};
  return usable;
}

int UsableScale(int width, int height, int frameHeight) {
  const SDL_Rect usable = UsableArea(width, height);
  return WindowScale(width, height, usable.w, usable.h - frameHeight, std::getenv("TAV_SCALE"));
}

// The title bar is known only once a window manager has framed the window, and a factor
// that fits the desktop without it may not fit with it. Rather than hold the window back
// until then, it is made smaller if need be once the frame is known. Only the height
// counts: the side edges of a frame are a pixel or two, and a picture that exactly fills
// the desktop's width may lose them.
void FitFrameInUsableArea() {
  if (Win.frameFitted || Win.fullScreen || !Win.shown) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(Win.window, &top, &left, &bottom, &right) != 0 || top + bottom == 0) return;
  Win.frameFitted = true;
  int w = 0, h = 0;
  SDL_GetWindowSize(Win.window, &w, &h);
  const int fitted = UsableScale(Win.width, Win.height, top + bottom);
  if (fitted >= h / Win.height) return;
  Win.windowScale = fitted;
  SDL_SetWindowSize(Win.window, Win.width * fitted, Win.height * fitted);
  SDL_SetWindowPosition(Win.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Without a window manager nobody answers SDL's request for full screen, so the window is
// moved over the whole screen and sized to it by hand, and put back the same way.
bool FillScreenByHand(bool full) {
  SDL_Rect screen{};
  if (full) {
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(Win.window), 0), &screen) != 0) return false;
    SDL_SetWindowPosition(Win.window, screen.x, screen.y);
    SDL_SetWindowSize(Win.window, screen.w, screen.h);
    SDL_RaiseWindow(Win.window);
  } else {
    SDL_SetWindowSize(Win.window, Win.width * Win.windowScale, Win.height * Win.windowScale);
    SDL_SetWindowPosition(Win.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return true;
}

void DestroyWindow() {
  SdlScaledClose();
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

bool FrameMatchesWindow() {
  return Graph.width == Win.width && Graph.height == Win.height &&
         Graph.pixels.size() == static_cast<size_t>(Win.width) * static_cast<size_t>(Win.height);
}

// SDL hands out a new surface after every change of size (full screen included); the old
// one is gone, and the picture is laid out and drawn whole again.
bool TakeSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(Win.window);
  if (surface == nullptr) return false;
  if (surface != Win.surface || surface->w != Win.surfaceWidth || surface->h != Win.surfaceHeight) {
    Win.surface = surface;
    Win.surfaceWidth = surface->w;
    Win.surfaceHeight = surface->h;
    Win.layout = CentredLayout(Win.width, Win.height, surface->w, surface->h);
    Win.drawn = false;
  }
  // A window smaller than the picture (a desktop below 640 x 480) is left black.
  return surface->w >= Win.width && surface->h >= Win.height;
}

bool RowChanged(int y) {
  const size_t w = static_cast<size_t>(Win.width), at = static_cast<size_t>(y) * w;
  return std::memcmp(Graph.pixels.data() + at, Win.shownPixels.data() + at, w) != 0;
}

// The band of rows that differ from what the window holds; the whole frame when the
// palette changed or nothing is held yet. A blinking cursor then costs one row, not 480.
bool ChangedRows(int& first, int& last) {
  first = 0;
  last = Win.height - 1;
  if (!Win.drawn || Win.shownPalette != Graph.palette || Win.shownPixels.size() != Graph.pixels.size()) {
    return true;
  }
  while (first <= last && !RowChanged(first)) ++first;
  while (last >= first && !RowChanged(last)) --last;
  return first <= last;
}

PixelTable SurfaceTable(const SDL_PixelFormat* format) {
  PixelTable table{};
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = SDL_MapRGB(format, Graph.palette[i][0], Graph.palette[i][1], Graph.palette[i][2]);
  }
  return table;
}

void DrawIntoSurface(int first, int last) {
  SDL_Surface* s = Win.surface;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
  if (!Win.drawn) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  const ScaledTarget target{static_cast<uint8_t*>(s->pixels), s->pitch, s->format->BytesPerPixel,
                            Win.layout.left, Win.layout.top, Win.layout.scale};
  ScaleRows(Graph.pixels.data(), Win.width, first, last, SurfaceTable(s->format), target);
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void DrawRows(int first, int last) {
  if (Win.serverScales) return SdlScaledPutRows(Graph.pixels.data(), first, last, SurfaceTable(Win.surface->format));
  DrawIntoSurface(first, last);
}

void NoteShown(int first, int last) {
  if (Win.shownPixels.size() != Graph.pixels.size()) Win.shownPixels = Graph.pixels;
  const size_t from = static_cast<size_t>(first) * static_cast<size_t>(Win.width);
  std::memcpy(Win.shownPixels.data() + from, Graph.pixels.data() + from,
              static_cast<size_t>(last - first + 1) * static_cast<size_t>(Win.width));
  Win.shownPalette = Graph.palette;
  Win.shownGeneration = Graph.generation;
  Win.drawn = true;
}

// Rows of the framebuffer, none when first > last.
struct Rows {
  int first;
  int last;
};

// Draws the rows that changed; those rows, or none when nothing changed.
Rows DrawChanges() {
  Rows rows{0, -1};
  if (ChangedRows(rows.first, rows.last)) {
    DrawRows(rows.first, rows.last);
    if (!Win.drawn) Win.resend = true;  // the black around the picture too
    NoteShown(rows.first, rows.last);
  }
  Win.shownGeneration = Graph.generation;
  Win.drawn = true;
  return rows;
}

void MapWindow() {
  SDL_ShowWindow(Win.window);
  Win.shown = true;
  // Only now: the blank pointer is made and sent to the server, which need not wait for it
  // before the title is seen.
  SDL_ShowCursor(Win.cursorVisible ? SDL_ENABLE : SDL_DISABLE);
}

// The first picture as the window's background: scaled by the server where it can, the
// pixmap kept where every frame goes through it; else scaled here.
bool PaintBeforeShowing() {
  const PixelTable table = SurfaceTable(Win.surface->format);
  if (Win.serverScales || SdlScaledOpen(Win.window, Win.width, Win.height)) {
    SdlScaledPutRows(Graph.pixels.data(), 0, Win.height - 1, table);
    const bool painted = SdlScaledBecomeBackground(Win.layout);
    if (!Win.serverScales) SdlScaledClose();
    if (painted) return true;
  }
  return SdlPaintBeforeShowing(Win.window, FirstPicture{Graph.pixels.data(), Win.width, Win.height, table, Win.layout});
}

// The window is mapped only once its first picture is in the server as its background:
// the pupil never sees it empty. The window's own surface is filled after the map (its
// first touch costs milliseconds of page faults), and is not sent: the server already
// shows the same picture (where the server scales every frame, its pixmap holds it
// already). False when the picture is still to be sent the ordinary way.
bool ShowFirstPicture() {
  Win.firstBackground = PaintBeforeShowing();
  if (!Win.firstBackground) {
    DrawChanges();
    MapWindow();
    Win.resend = true;
    return false;
  }
  MapWindow();
  if (Win.serverScales) {
    NoteShown(0, Win.height - 1);  // the server's pixmap holds it already
  } else {
    DrawChanges();
  }
  Win.resend = false;
  return true;
}

// While the window's background is the picture it shows, an uncovered window is painted
// right by the server; once the picture changes (or the surface is new) the background is
// stale and goes.
bool BackgroundStillShowsThePicture(bool whole, const Rows& rows) {
  if (!Win.firstBackground) return false;
  if (!whole && rows.first > rows.last) {
    Win.resend = false;
    return true;
  }
  SdlDropFirstBackground(Win.window);
  Win.firstBackground = false;
  return false;
}

void SendThroughPixmap(const Rows& rows) {
  const int first = Win.resend ? 0 : rows.first, last = Win.resend ? Win.height - 1 : rows.last;
  SdlScaledShowRows(Win.layout, first, last, Win.surfaceWidth, Win.surfaceHeight, Win.resend);
  Win.resend = false;
}

void SendToServer(const Rows& rows) {
  if (Win.serverScales) return SendThroughPixmap(rows);
  const PictureLayout& l = Win.layout;
  const SDL_Rect band{l.left, l.top + rows.first * l.scale, Win.width * l.scale, (rows.last - rows.first + 1) * l.scale};
  if (Win.resend) {
    if (SDL_UpdateWindowSurface(Win.window) == 0) Win.resend = false;
  } else if (band.h > 0 && SDL_UpdateWindowSurfaceRects(Win.window, &band, 1) != 0) {
    Win.drawn = false;  // the surface went stale under us: draw it whole at the next present
  }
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

PictureLayout CentredLayout(int width, int height, int areaWidth, int areaHeight) {
  if (width <= 0 || height <= 0) return PictureLayout{1, 0, 0};
  const int scale = std::max(1, std::min(areaWidth / width, areaHeight / height));
  return PictureLayout{scale, std::max(0, (areaWidth - width * scale) / 2),
                       std::max(0, (areaHeight - height * scale) / 2)};
}

bool SdlWindowOpen() {
  if (Win.window != nullptr) return true;
  if (!Graph.open || Graph.width <= 0 || Graph.height <= 0) return false;
  // Without it SDL would put a GL renderer behind the window's surface: with software GL
  // that is a hundred megabytes of libraries and a rasterizer thread per core woken for
  // every frame, a fifth of a core for a blinking cursor.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoWindow(SDL_GetError());
  if (!VideoDriverShowsAnything()) {
    const char* driver = SDL_GetCurrentVideoDriver();
    NoWindow(std::string("no display reached, only the video driver \"") + (driver != nullptr ? driver : "") +
             "\", which shows nothing");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  Win.width = Graph.width;
  Win.height = Graph.height;
  const int scale = UsableScale(Win.width, Win.height, 0);
  Win.layout = PictureLayout{scale, 0, 0};
  Win.windowScale = scale;
  Win.window = SDL_CreateWindow("TAV - reconnaissance de vues", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                Win.width * scale, Win.height * scale, SDL_WINDOW_HIDDEN);
  if (Win.window == nullptr) {
    NoWindow(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  Win.serverScales = SdlScaledWantedForEveryFrame(Win.window) && SdlScaledOpen(Win.window, Win.width, Win.height);
  SDL_StartTextInput();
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
  if (Win.window == nullptr || !FrameMatchesWindow()) return;
  FitFrameInUsableArea();
  const bool changed = !Win.drawn || Graph.generation != Win.shownGeneration;
  if (!changed && !Win.resend && Win.shown) return;
  if (!TakeSurface()) return;
  if (!Win.shown) {
    if (!ShowFirstPicture()) SendToServer(Rows{0, -1});
    return;
  }
  const bool whole = !Win.drawn;
  const Rows rows = DrawChanges();
  if (!BackgroundStillShowsThePicture(whole, rows)) SendToServer(rows);
}

void SdlWindowInvalidate() { Win.resend = true; }

void SdlWindowResized() { Win.drawn = false; }

void SdlWindowToFrame(int& x, int& y) {
  const PictureLayout& l = Win.layout;
  const auto toFrame = [&](int v, int offset) {
    const int d = v - offset;
    return d >= 0 ? d / l.scale : (d - l.scale + 1) / l.scale;
  };
  x = toFrame(x, l.left);
  y = toFrame(y, l.top);
}

void SdlWindowToggleFullScreen() {
  if (Win.window == nullptr) return;
  const bool full = !Win.fullScreen;
  const bool done = SdlWindowManagerRuns(Win.window)
                        ? SDL_SetWindowFullscreen(Win.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0
                        : FillScreenByHand(full);
  if (done) Win.fullScreen = full;
  Win.drawn = false;
}

void SdlWindowShowCursor(bool visible) {
  Win.cursorVisible = visible;
  if (Win.shown) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
