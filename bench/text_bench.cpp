// Cost of writing text: a help line in the small stroked font and a dialog title in the
// bitmap font, the two kinds of text the screens write most.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"

namespace {

void HelpLineInTheSmallFont(benchmark::State& state) {
  OpenSurface(640, 480);
  Graph.colour = 0;
  SetTextStyle(SmallFont, HorizDir, 4);
  const std::string line = Cp("La représentation d'un objet technique sur un plan se");
  for (auto _ : state) {
    OutTextXY(265, 349, line);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(HelpLineInTheSmallFont);

void TitleInTheBitmapFont(benchmark::State& state) {
  OpenSurface(640, 480);
  Graph.colour = 15;
  SetTextStyle(DefaultFont, HorizDir, 1);
  const std::string title = Cp("VUES DANS LE DESORDRE");
  for (auto _ : state) {
    OutTextXY(428, 227, title);
    benchmark::DoNotOptimize(Graph.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(title.size()));
}
BENCHMARK(TitleInTheBitmapFont);

void WidthOfAHintLine(benchmark::State& state) {
  OpenSurface(640, 480);
  SetTextStyle(SmallFont, HorizDir, 4);
  const std::string hint = Cp("Pour sélectionner une vue : utilise les FLECHES, et la touche [ENTREE]");
  for (auto _ : state) benchmark::DoNotOptimize(TextWidth(hint));
}
BENCHMARK(WidthOfAHintLine);

}  // namespace
