// The part of a present that finds what to send: the band of rows that changed since the
// last present (the web canvas is sent only those), for a one-row change such as a
// blinking cursor and for a whole new frame.
#include <benchmark/benchmark.h>

#include "platform/surface/shown_frame.h"
#include "platform/surface/surface.h"

namespace {

void ChangeRows(int rows) {
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < Graph.width; ++x) Graph.pixels[static_cast<size_t>(y * Graph.width + x)] ^= 1;
  }
}

void FindAndKeepBand(benchmark::State& state, int changedRows) {
  OpenSurface(640, 480);
  ShownFrame shown;
  KeepShownBand(shown, 0, 479);
  int first = 0, last = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ChangeRows(changedRows);
    state.ResumeTiming();
    if (ChangedBand(shown, first, last)) KeepShownBand(shown, first, last);
    benchmark::DoNotOptimize(last);
  }
  state.counters["rows"] = last - first + 1;
}

void BM_ShownFrameOneRowChanged(benchmark::State& state) { FindAndKeepBand(state, 1); }
BENCHMARK(BM_ShownFrameOneRowChanged);

void BM_ShownFrameWholeFrameChanged(benchmark::State& state) { FindAndKeepBand(state, 480); }
BENCHMARK(BM_ShownFrameWholeFrameChanged);

}  // namespace
