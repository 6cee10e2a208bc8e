// The window converts and sends only the rows that changed since the last frame, so that a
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

// In a child of its own, which ends without the leak check: the window system's libraries
// keep allocations to the very end of a process. The program's own memory is checked by
// the in-process tests.
TEST(ChangedRows, TheWindowShowsTheFramebufferAfterEveryKindOfChange) {
  int display = -1;
  const pid_t server = StartXServer(display, "1600x1200x24");
  if (server < 0) GTEST_SKIP() << "no Xvfb to open a window on";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    ::setenv("TAV_SCALE", "2", 1);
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
