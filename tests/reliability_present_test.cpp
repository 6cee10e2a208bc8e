// The window sends the texture only the rows that changed since the last frame, so that a
// blinking cursor costs one row instead of the whole screen. Whatever changed, the window
// must show the framebuffer exactly. Runs on a virtual X server; skipped without Xvfb.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/sdl/sdl_convert.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface/surface.h"
#include "support/x_server.h"

namespace {

void FillRect(int x1, int y1, int x2, int y2, int colour) {
  SetColor(colour);
  SetFillStyle(SolidFill, colour);
  const PointType corners[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  FillPoly(4, corners);
}

SDL_Renderer* ProgramRenderer() {
  for (Uint32 id = 1; id < 16; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetRenderer(window);
  }
  return nullptr;
}

// Pixels in the window that differ from the framebuffer in its palette.
int WrongPixels() {
  std::vector<uint32_t> shown(static_cast<size_t>(Graph.width) * static_cast<size_t>(Graph.height));
  SDL_Renderer* renderer = ProgramRenderer();
  if (renderer == nullptr ||
      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), Graph.width * 4) != 0) {
    return -1;
  }
  const ArgbTable table = ArgbFromPalette(Graph.palette);
  int wrong = 0;
  for (size_t i = 0; i < shown.size(); ++i) wrong += (shown[i] | 0xFF000000u) != table[Graph.pixels[i] & 15u];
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
  };
  int failed = 0;
  for (const Step& step : steps) {
    step.change();
    SdlWindowPresent();
    const int wrong = WrongPixels();
    if (wrong != 0) std::fprintf(stderr, "%s: %d pixels wrong\n", step.what, wrong);
    failed += wrong != 0;
  }
  return failed;
}

constexpr int NoWindow = 100;

// In a child of its own, which ends without the leak check: the window system's libraries
// keep allocations to the very end of a process. The program's own memory is checked by
// the in-process tests.
TEST(ChangedRows, TheWindowShowsTheFramebufferAfterEveryKindOfChange) {
  int display = -1;
  const pid_t server = StartXServer(display, "1024x768x24");
  if (server < 0) GTEST_SKIP() << "no Xvfb to open a window on";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    // The software renderer's window keeps the frame shown, so that it can be read back.
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("TAV_SCALE", "1", 1);
    const int failed = OpenProgramWindow() ? ShowEveryKindOfChange() : NoWindow;
    std::fflush(nullptr);
    _exit(failed);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::kill(server, SIGTERM);
  ::waitpid(server, nullptr, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), NoWindow) << "the window did not open on the virtual X server";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "kinds of change shown wrong";
}

}  // namespace
