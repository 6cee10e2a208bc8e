// The least an SDL2 program does to show TAV's picture: a 640 x 480 picture scaled by a
// whole factor (TAV_SCALE, else 2) drawn into the window's own surface, the window shown
// once drawn, then a cursor blinking as the name box's does (on 180 ms, off 90 ms) while
// it waits with SDL_WaitEventTimeout. The figures take TAV beside it, so that what the
// machine itself costs is told apart from what the program adds.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

struct Picture {
  SDL_Window* window;
  SDL_Surface* surface;
  int scale;
};

void Fill(const Picture& p, int x1, int y1, int x2, int y2, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Rect rect{x1 * p.scale, y1 * p.scale, (x2 - x1 + 1) * p.scale, (y2 - y1 + 1) * p.scale};
  SDL_FillRect(p.surface, &rect, SDL_MapRGB(p.surface->format, r, g, b));
}

// The colours of the title screen at the points the figures look at: the desktop, the
// panel's border and face, the Suite button.
void DrawTitleLike(const Picture& p) {
  Fill(p, 0, 0, Width - 1, Height - 1, 0, 116, 112);
  Fill(p, 100, 80, 540, 400, 0, 0, 252);
  Fill(p, 102, 82, 538, 398, 55, 56, 56);
  Fill(p, 451, 361, 519, 379, 41, 41, 41);
}

void Cursor(const Picture& p, bool on) {
  const int x = 300, y = 250;
  Fill(p, x, y, x + 8, y, on ? 255 : 55, on ? 255 : 56, on ? 255 : 56);
  SDL_Rect band{x * p.scale, y * p.scale, 9 * p.scale, p.scale};
  SDL_UpdateWindowSurfaceRects(p.window, &band, 1);
}

// Waits for events until the deadline; false when the window is closed.
bool WaitUntil(Uint32 deadline) {
  for (;;) {
    const Uint32 now = SDL_GetTicks();
    if (static_cast<Sint32>(deadline - now) <= 0) return true;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now)) != 0 && event.type == SDL_QUIT) return false;
  }
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const char* forced = std::getenv("TAV_SCALE");
  Picture p{nullptr, nullptr, forced != nullptr ? std::atoi(forced) : 2};
  if (p.scale < 1) p.scale = 1;
  p.window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width * p.scale,
                              Height * p.scale, SDL_WINDOW_HIDDEN);
  if (p.window == nullptr || (p.surface = SDL_GetWindowSurface(p.window)) == nullptr) return 1;
  DrawTitleLike(p);
  SDL_ShowWindow(p.window);
  SDL_UpdateWindowSurface(p.window);
  for (bool on = true;; on = !on) {
    Cursor(p, on);
    if (!WaitUntil(SDL_GetTicks() + (on ? 180u : 90u))) break;
  }
  SDL_DestroyWindow(p.window);
  SDL_Quit();
  return 0;
}
