// The cost of showing one changed frame: the conversion and scaling alone, and with the
// program's window (when a display can be had) the drawing into its surface and the send.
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

// The whole frame into 32-bit pixels at the given factor, as after a palette change.
void BM_ScaleFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const std::vector<uint8_t> frame = BusyFrame();
  std::vector<uint32_t> out(frame.size() * static_cast<size_t>(scale * scale));
  const ScaledTarget target{reinterpret_cast<uint8_t*>(out.data()), Width * scale * 4, 4, 0, 0, scale};
  const PixelTable table = ArgbFromPalette(StandardPalette);
  for (auto _ : state) {
    ScaleRows(frame.data(), Width, 0, Height - 1, table, target);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScaleFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The program's own window, at the factor the desktop gives it: one pixel changed (a
// cursor's blink costs about this), or the palette (the whole window), converted and sent.
void BM_ProgramWindowPresent(benchmark::State& state) {
  OpenSurface(Width, Height);
  if (!SdlWindowOpen()) {
    state.SkipWithError("no display for a window");
    return;
  }
  const bool whole = state.range(0) != 0;
  int colour = 0;
  for (auto _ : state) {
    colour = (colour + 1) % 16;
    if (whole) {
      SetRGBPalette(3, colour * 16, 0, 0);
    } else {
      PutPixel(320, 240, colour);
    }
    SdlWindowPresent();
  }
  state.SetLabel(whole ? "whole window" : "one row");
  SdlWindowClose();
}
// The CPU column counts every thread of the process, so that work handed to another
// thread (as a GL driver does) is not missed.
BENCHMARK(BM_ProgramWindowPresent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
