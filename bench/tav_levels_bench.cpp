// Building a level file from its STL models, as the build does for the bundled levels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/tav_levels/mesh.h"
#include "tools/tav_levels/record_builder.h"
#include "tools/tav_levels/stl_reader.h"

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
    size_t points = 0;
    for (const std::string& path : models) {
      std::vector<StlTriangle> triangles;
      Mesh mesh;
      ObjectRecordType record;
      std::string problem;
      if (!ReadStl(path, triangles, problem) || !BuildMesh(triangles, mesh, problem) ||
          !BuildObjectRecord(mesh, record, problem)) {
        state.SkipWithError(problem.c_str());
        return;
      }
      points += static_cast<size_t>(record.drawing[1].visibleCount);
    }
    benchmark::DoNotOptimize(points);
  }
  state.counters["objects"] = static_cast<double>(models.size());
}

}  // namespace

BENCHMARK(BuildLevel)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);
