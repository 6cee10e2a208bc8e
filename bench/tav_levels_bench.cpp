// Building a level file from its STL models, as the build does for the bundled levels
// (each record checked, as `tav-levels build` and the teacher page do).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/tav_levels/model_build.h"

namespace {

std::vector<std::string> ModelsOfLevel(int level) {
  std::vector<std::string> models;
  const std::filesystem::path folder = std::filesystem::path(TAV_LEVELS_DATA_DIR) / ("level" + std::to_string(level));
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".stl") models.push_back(entry.path().string());
  return models;
}

void BuildLevel(benchmark::State& state) {
  const std::vector<std::string> models = ModelsOfLevel(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string level;
    for (const std::string& path : models) {
      std::vector<std::string> problems;
      if (!BuildModelRecord(path, level, problems)) {
        state.SkipWithError(problems.front().c_str());
        return;
      }
    }
    benchmark::DoNotOptimize(level.data());
  }
  state.counters["objects"] = static_cast<double>(models.size());
}

}  // namespace

BENCHMARK(BuildLevel)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
