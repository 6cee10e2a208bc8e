// The cost of showing one changed frame: the palette conversion alone, and with a window
// (when a display can be had) the texture update and the present as well.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/sdl_convert.h"
#include "platform/sdl/sdl_window.h"
#include "platform/surface/surface.h"

namespace {

constexpr int Width = 640;
constexpr int Height = 480;

std::vector<uint8_t> BusyFrame() {
  std::vector<uint8_t> frame(static_cast<size_t>(Width) * Height);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>((i * 7 + i / Width * 3) % 16);
  return frame;
}

void BM_ConvertFrame(benchmark::State& state) {
  const std::vector<uint8_t> frame = BusyFrame();
  std::vector<uint32_t> argb(frame.size());
  for (auto _ : state) {
    ConvertFrameToArgb(frame.data(), Width, Height, StandardPalette, argb.data(), Width * 4);
    benchmark::DoNotOptimize(argb.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConvertFrame);

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};

bool OpenWindow(Window& w) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  w.window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width * 2, Height * 2, 0);
  if (w.window != nullptr) w.renderer = SDL_CreateRenderer(w.window, -1, 0);
  if (w.renderer != nullptr) {
    SDL_RenderSetLogicalSize(w.renderer, Width, Height);
    w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
  }
  return w.texture != nullptr;
}

void CloseWindow(Window& w) {
  if (w.texture != nullptr) SDL_DestroyTexture(w.texture);
  if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
  if (w.window != nullptr) SDL_DestroyWindow(w.window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void UpdateTexture(Window& w, const std::vector<uint8_t>& frame) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(w.texture, nullptr, &pixels, &pitch) != 0) return;
  ConvertFrameToArgb(frame.data(), Width, Height, StandardPalette, pixels, pitch);
  SDL_UnlockTexture(w.texture);
}

void BM_TextureUpdate(benchmark::State& state) {
  Window w;
  if (!OpenWindow(w)) {
    state.SkipWithError("no display for a window");
    CloseWindow(w);
    return;
  }
  const std::vector<uint8_t> frame = BusyFrame();
  const bool present = state.range(0) != 0;
  for (auto _ : state) {
    UpdateTexture(w, frame);
    if (present) {
      SDL_RenderClear(w.renderer);
      SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
      SDL_RenderPresent(w.renderer);
    }
  }
  state.SetLabel(present ? "update and present" : "update only");
  CloseWindow(w);
}
BENCHMARK(BM_TextureUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The program's own window, at the factor the desktop gives it: one pixel changed, the
// frame converted, uploaded and shown, as after a pupil's click.
void BM_ProgramWindowPresent(benchmark::State& state) {
  OpenSurface(Width, Height);
  if (!SdlWindowOpen()) {
    state.SkipWithError("no display for a window");
    return;
  }
  int colour = 0;
  for (auto _ : state) {
    colour = (colour + 1) % 16;
    PutPixel(320, 240, colour);
    SdlWindowPresent();
  }
  SdlWindowClose();
}
BENCHMARK(BM_ProgramWindowPresent)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
