// One large model built as `tav-levels build` builds it, beside a plain read of the same
// STL file: the ratio says what the drawing costs above reading. A bored bush of fine
// facets, 100 000 facets and 1.3 million (the input bound), the curves' many facets being
// what made the drawing grow with their square; and a knurled disc of as many, its caps
// fans of long facets and every rib a crease, the hardest case of the hidden-line test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/tav_levels/model_build.h"
#include "tools/tav_levels/stl_reader.h"

namespace {

void Put(std::string& bytes, float value) {
  char raw[4];
  std::memcpy(raw, &value, 4);
  bytes.append(raw, 4);
}

void Facet(std::string& bytes, Vec3 a, Vec3 b, Vec3 c) {
  for (int k = 0; k < 3; ++k) Put(bytes, 0);
  for (Vec3 p : {a, b, c}) Put(bytes, float(p.x)), Put(bytes, float(p.y)), Put(bytes, float(p.z));
  bytes += std::string(2, '\0');
}

std::string WriteModel(const std::string& name, std::string& bytes, uint32_t count) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  for (int i = 0; i < 4; ++i) bytes[80 + i] = static_cast<char>(count >> (8 * i) & 0xFF);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file) std::fwrite(bytes.data(), 1, bytes.size(), file), std::fclose(file);
  return path;
}

// A knurled disc: a star of `points` corners, its radius alternating, raised into a
// prism; 4 points facets in all. Every rib is a crease seen in the side views, far more
// lines than a view can show, so the model is refused as too fine.
std::string KnurlFile(int points) {
  std::string bytes(84, ' ');
  const auto at = [points](int k, double z) {
    const double a = 2 * M_PI * k / points, r = k % 2 == 0 ? 30 : 29.5;
    return Vec3{r * std::cos(a), r * std::sin(a), z};
  };
  const double height = 8;
  const Vec3 low{0, 0, 0}, high{0, 0, height};
  for (int k = 0; k < points; ++k) {
    const int n = (k + 1) % points;
    Facet(bytes, at(k, 0), at(n, 0), at(n, height));
    Facet(bytes, at(k, 0), at(n, height), at(k, height));
    Facet(bytes, high, at(k, height), at(n, height));
    Facet(bytes, low, at(n, 0), at(k, 0));
  }
  return WriteModel("knurl" + std::to_string(points) + ".stl", bytes, 4u * static_cast<uint32_t>(points));
}

// A tube of `sides` facets around, 8 sides facets in all, written as binary STL.
std::string BushFile(int sides) {
  const std::string path = (std::filesystem::temp_directory_path() / ("bush" + std::to_string(sides) + ".stl")).string();
  std::string bytes(80, ' ');
  const uint32_t count = 8u * static_cast<uint32_t>(sides);
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(count >> (8 * i) & 0xFF);
  const auto at = [sides](double r, int k, double z) {
    const double a = 2 * M_PI * k / sides;
    return Vec3{r * std::cos(a), r * std::sin(a), z};
  };
  const double outer = 30, inner = 12, height = 22;
  for (int k = 0; k < sides; ++k) {
    const int n = k + 1;
    Facet(bytes, at(outer, k, 0), at(outer, n, 0), at(outer, n, height));
    Facet(bytes, at(outer, k, 0), at(outer, n, height), at(outer, k, height));
    Facet(bytes, at(inner, k, 0), at(inner, n, height), at(inner, n, 0));
    Facet(bytes, at(inner, k, 0), at(inner, k, height), at(inner, n, height));
    Facet(bytes, at(inner, k, height), at(outer, k, height), at(outer, n, height));
    Facet(bytes, at(inner, k, height), at(outer, n, height), at(inner, n, height));
    Facet(bytes, at(inner, k, 0), at(outer, n, 0), at(outer, k, 0));
    Facet(bytes, at(inner, k, 0), at(inner, n, 0), at(outer, n, 0));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file) std::fwrite(bytes.data(), 1, bytes.size(), file), std::fclose(file);
  return path;
}

void ReadOnly(benchmark::State& state) {
  const std::string path = BushFile(static_cast<int>(state.range(0)) / 8);
  for (auto _ : state) {
    std::vector<StlTriangle> triangles;
    std::string problem;
    benchmark::DoNotOptimize(ReadStl(path, triangles, problem));
  }
  std::filesystem::remove(path);
}

void ReadKnurl(benchmark::State& state) {
  const std::string path = KnurlFile(static_cast<int>(state.range(0)) / 4);
  for (auto _ : state) {
    std::vector<StlTriangle> triangles;
    std::string problem;
    benchmark::DoNotOptimize(ReadStl(path, triangles, problem));
  }
  std::filesystem::remove(path);
}

// Refused, and timed to its refusal: the refusal is the result a teacher waits for.
void BuildKnurl(benchmark::State& state) {
  const std::string path = KnurlFile(static_cast<int>(state.range(0)) / 4);
  for (auto _ : state) {
    ModelBuild build;
    BuildModel(path, ModelOrientation{}, build);
    if (build.accepted || build.problems.empty()) state.SkipWithError("not refused");
    benchmark::DoNotOptimize(build.problems);
  }
  std::filesystem::remove(path);
}

void BuildModelOfFacets(benchmark::State& state) {
  const std::string path = BushFile(static_cast<int>(state.range(0)) / 8);
  for (auto _ : state) {
    ModelBuild build;
    BuildModel(path, ModelOrientation{}, build);
    if (!build.accepted) state.SkipWithError(build.problems.empty() ? "refused" : build.problems.front().c_str());
    benchmark::DoNotOptimize(build.record);
  }
  std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(ReadOnly)->Arg(100000)->Arg(1300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildModelOfFacets)->Arg(100000)->Arg(1300000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadKnurl)->Arg(100000)->Arg(1300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildKnurl)->Arg(100000)->Arg(1300000)->Unit(benchmark::kMillisecond);
