// The drawing operations on a 640 x 480 surface, without a backend. Clearing the whole
// framebuffer is the bound the others are read against.
#include <benchmark/benchmark.h>

#include "platform/graphics.h"
#include "platform/surface/surface.h"

namespace {

void Prepare(int style, int thickness) {
  OpenSurface(640, 480);
  SetColor(15);
  SetLineStyle(style, 0, thickness);
  SetFillStyle(SolidFill, 7);
}

void BM_ClearWholeScreen(benchmark::State& state) {
  Prepare(SolidLn, NormWidth);
  for (auto _ : state) {
    ClearViewPort();
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 480);
}
BENCHMARK(BM_ClearWholeScreen);

// Arguments: line style, thickness, length class (0 short, 1 long).
void BM_Line(benchmark::State& state) {
  Prepare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const bool longLine = state.range(2) != 0;
  int shift = 0;
  for (auto _ : state) {
    if (longLine) {
      Line(2, 2 + shift, 637, 477 - shift);  // a diagonal across the screen
    } else {
      Line(100 + shift, 100, 112 + shift, 105);
    }
    shift = (shift + 1) & 63;
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_Line)
    ->ArgNames({"style", "thick", "long"})
    ->Args({SolidLn, NormWidth, 0})
    ->Args({SolidLn, NormWidth, 1})
    ->Args({SolidLn, ThickWidth, 0})
    ->Args({SolidLn, ThickWidth, 1})
    ->Args({DottedLn, NormWidth, 0})
    ->Args({DottedLn, NormWidth, 1});

// A line far off the screen costs its clipping, not its length.
void BM_HugeLineClipped(benchmark::State& state) {
  Prepare(SolidLn, NormWidth);
  for (auto _ : state) {
    Line(-30000, -29000, 30000, 31000);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_HugeLineClipped);

void BM_FillPolyScreenRectangle(benchmark::State& state) {
  Prepare(SolidLn, NormWidth);
  const PointType box[] = {{0, 0}, {639, 0}, {639, 479}, {0, 479}};
  for (auto _ : state) {
    FillPoly(4, box);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_FillPolyScreenRectangle);

// The top bevel of a 300 x 200 box with 4-pixel bevels, as the box drawer fills it.
void BM_FillPolyBevel(benchmark::State& state) {
  Prepare(SolidLn, NormWidth);
  const PointType bevel[] = {{100, 100}, {104, 104}, {396, 104}, {400, 100}};
  for (auto _ : state) {
    FillPoly(4, bevel);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_FillPolyBevel);

void BM_FillEllipse(benchmark::State& state) {
  Prepare(SolidLn, NormWidth);
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    FillEllipse(320, 240, radius, radius);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
}
BENCHMARK(BM_FillEllipse)->Arg(10)->Arg(200);

// A help-screen block saved and put back.
void BM_GetPutImage250x280(benchmark::State& state) {
  Prepare(SolidLn, NormWidth);
  uint8_t* block = AllocImageBlock(ImageSize(0, 0, 249, 279));
  for (auto _ : state) {
    GetImage(200, 100, 449, 379, block);
    PutImage(200, 100, block, CopyPut);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
  FreeImageBlock(block);
}
BENCHMARK(BM_GetPutImage250x280);

}  // namespace
