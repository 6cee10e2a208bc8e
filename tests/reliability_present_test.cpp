// The window converts and sends only the rows that changed since the last frame, so that a
// blinking cursor costs one row instead of the whole screen. Whatever changed, the window
// must show the framebuffer exactly. Runs on a virtual X server; skipped without Xvfb.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface/surface.h"
#include "support/x_server.h"
#if TAV_HAVE_XPROBE
#include "tools/measure/x_probe.h"
#endif

namespace {

void FillRect(int x1, int y1, int x2, int y2, int colour) {
  SetColor(colour);
  SetFillStyle(SolidFill, colour);
  const PointType corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  FillPoly(4, corners);
}

SDL_Surface* ProgramSurface() {
  for (Uint32 id = 1; id < 16; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetWindowSurface(window);
  }
  return nullptr;
}

// Pixels of the window's surface that differ from the framebuffer, each framebuffer pixel
// seen as the scale x scale square it becomes.
int WrongPixels(int scale) {
  SDL_Surface* s = ProgramSurface();
  if (s == nullptr || s->w != Graph.width * scale || s->h != Graph.height * scale || s->format->BytesPerPixel != 4) {
    return -1;
  }
  int wrong = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const auto& rgb = Graph.palette[static_cast<size_t>(PixelAt(x / scale, y / scale))];
      wrong += row[x] != SDL_MapRGB(s->format, rgb[0], rgb[1], rgb[2]);
    }
  }
  return wrong;
}

bool OpenProgramWindow() {
  OpenSurface(640, 480);
  return SdlWindowOpen();
}

// Each kind of change, shown and read back; the number of those that came out wrong.
int ShowEveryKindOfChange() {
  struct Step {
    const char* what;
    void (*change)();
  };
  const Step steps[] = {
      {"first frame", [] { FillRect(0, 0, 639, 479, 3); }},
      {"one pixel", [] { PutPixel(320, 240, 14); }},
      {"two rows far apart", [] { PutPixel(5, 10, 12); PutPixel(630, 470, 9); }},
      {"the first and last rows", [] { SetColor(15); Line(0, 0, 639, 0); Line(0, 479, 639, 479); }},
      {"a pixel put back as it was", [] { PutPixel(320, 240, 3); PutPixel(320, 240, 14); }},
      {"the palette only", [] { SetRGBPalette(3, 200, 10, 10); }},
      {"a box", [] { FillRect(100, 100, 300, 200, 1); }},
      {"the window uncovered", [] { SdlWindowInvalidate(); }},
      {"a change of size announced", [] { SdlWindowResized(); PutPixel(0, 0, 5); }},
  };
  int failed = 0;
  for (const Step& step : steps) {
    step.change();
    SdlWindowPresent();
    const int wrong = WrongPixels(2);
    if (wrong != 0) std::fprintf(stderr, "%s: %d pixels wrong\n", step.what, wrong);
    failed += wrong != 0;
  }
  return failed;
}

constexpr int NoWindow = 100;
constexpr int NoServer = -1;

// Runs body(display) in a child of its own on a virtual X server of its own. The child
// ends without the leak check: the window system's libraries keep allocations to the very
// end of a process (the program's own memory is checked by the in-process tests). Its
// exit code; 128 + the signal that ended it; NoServer without Xvfb.
int InAChildOnItsOwnServer(const char* screen, const char* withoutExtension,
                           const std::function<int(int display)>& body) {
  int display = -1;
  const pid_t server = StartXServer(display, screen, withoutExtension);
  if (server < 0) return NoServer;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int code = body(display);
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(ChangedRows, TheWindowShowsTheFramebufferAfterEveryKindOfChange) {
  const int failed = InAChildOnItsOwnServer("1600x1200x24", nullptr, [](int display) {
    ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    ::setenv("TAV_SCALE", "2", 1);
    return OpenProgramWindow() ? ShowEveryKindOfChange() : NoWindow;
  });
  if (failed == NoServer) GTEST_SKIP() << "no Xvfb to open a window on";
  ASSERT_LT(failed, 128) << "the child was ended by signal " << failed - 128;
  ASSERT_NE(failed, NoWindow) << "the window did not open on the virtual X server";
  EXPECT_EQ(failed, 0) << "kinds of change shown wrong";
}

#if TAV_HAVE_XPROBE

// Every pixel differs from its four neighbours, so that a picture scaled a pixel off
// anywhere shows.
void DrawFineDetail() {
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) PutPixel(x, y, (x + 2 * y) % 16);
  }
}

// Pixels of the window, as the X server shows it, that differ from the framebuffer seen at
// that factor; -1 when the window cannot be read or is not of that size.
int WrongOnScreen(Display* x, Window w, int scale) {
  int width = 0, height = 0;
  const std::vector<uint32_t> shown = XWindowImage(x, w, width, height);
  if (width != 640 * scale || height != 480 * scale) return -1;
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int px = 0; px < width; ++px) {
      const auto& c = Graph.palette[static_cast<size_t>(PixelAt(px / scale, y / scale))];
      wrong += shown[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(px)] !=
               (uint32_t{c[0]} << 16 | uint32_t{c[1]} << 8 | uint32_t{c[2]});
    }
  }
  return wrong;
}

// From the map on, and after each change, the screen itself is read back: the first
// picture is what the server paints from the window's background, before the program
// sends a single pixel of it; an uncovered window is painted by the server while that
// picture is the one shown, by the program once it has changed. The number of steps that
// came out wrong.
int ScreenRightAtEveryStep(int display, int scale) {
  ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
  ::setenv("TAV_SCALE", std::to_string(scale).c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SetActiveBackend(BackendKind::Sdl);
  OpenSurface(640, 480);
  DrawFineDetail();
  if (!SdlWindowOpen()) return NoWindow;
  SdlWindowPresent();
  Display* x = XProbeConnect(display);
  const Window w = x != nullptr ? XFindShownWindow(x, "TAV") : 0;
  if (w == 0) return NoWindow;
  struct Step {
    const char* what;
    void (*act)(Display*);
    bool answered;  // the program repaints when its events are read: it is given 5 s
  };
  const Step steps[] = {
      {"at the map", [](Display*) {}, false},
      {"uncovered, the program not asked", [](Display* d) { XCoverScreenBriefly(d); }, false},
      {"one pixel", [](Display*) { PutPixel(639, 479, 0); SdlWindowPresent(); }, false},
      {"uncovered after a change", [](Display* d) { XCoverScreenBriefly(d); }, true},
      {"the palette", [](Display*) { SetRGBPalette(5, 10, 200, 30); SdlWindowPresent(); }, false},
  };
  int failed = 0;
  for (const Step& step : steps) {
    step.act(x);
    int wrong = WrongOnScreen(x, w, scale);
    // On a loaded machine the repaint may come late: read again until it is right.
    for (int waited = 0; step.answered && wrong != 0 && waited < 5000; waited += 50) {
      HostDelay(50);
      wrong = WrongOnScreen(x, w, scale);
    }
    if (wrong != 0) std::fprintf(stderr, "factor %d, %s: %d pixels wrong\n", scale, step.what, wrong);
    failed += wrong != 0;
  }
  XProbeClose(x);
  return failed;
}

// The server scales the first picture where it can (RENDER), the program where it cannot;
// without shared memory (MIT-SHM) every frame goes through the server's own scaling.
TEST(WindowOnScreen, ShowsTheFramebufferExactlyFromItsMapOnAtEveryFactor) {
  struct Case {
    int scale;
    const char* withoutExtension;
  };
  for (const Case& c : {Case{1, nullptr}, Case{2, nullptr}, Case{3, nullptr}, Case{2, "RENDER"}, Case{2, "MIT-SHM"},
                        Case{3, "MIT-SHM"}}) {
    const int failed = InAChildOnItsOwnServer("2000x1500x24", c.withoutExtension,
                                              [&](int display) { return ScreenRightAtEveryStep(display, c.scale); });
    if (failed == NoServer) GTEST_SKIP() << "no Xvfb to open a window on";
    ASSERT_LT(failed, 128) << "the child was ended by signal " << failed - 128;
    ASSERT_NE(failed, NoWindow) << "no window at factor " << c.scale;
    EXPECT_EQ(failed, 0) << "steps shown wrong at factor " << c.scale
                         << (c.withoutExtension != nullptr ? " without " : "")
                         << (c.withoutExtension != nullptr ? c.withoutExtension : "");
  }
}

#endif  // TAV_HAVE_XPROBE

}  // namespace
