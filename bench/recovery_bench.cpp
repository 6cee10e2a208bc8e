// What a start costs for the recovery of dead runs' journals in the class folder, without
// and with two hundred planted files of a journal's name, each a sparse terabyte: beside
// the yardstick of listing the same folder, which any start must do to find journals.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"

namespace {

// A folder holding a log and, when planted, the huge files; entered for the benchmark.
class PlantedFolder {
 public:
  explicit PlantedFolder(int planted) {
    char pattern[] = "/tmp/tav-bench-XXXXXX";
    folder_ = ::mkdtemp(pattern) != nullptr ? pattern : "";
    if (folder_.empty() || ::chdir(folder_.c_str()) != 0) return;
    std::ofstream("TAV.BIL") << " ANCIEN    Lundi  le  9/3/2026  \x85  9: 0 \r\n";
    for (int i = 0; i < planted; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "TAV.BIL-%016x.run", 0xa000 + i);
      std::ofstream{name};
      if (::truncate(name, off_t{1} << 40) != 0) folder_.clear();
    }
  }
  ~PlantedFolder() {
    if (::chdir("/") != 0) return;
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool ok() const { return !folder_.empty(); }

 private:
  std::string folder_;
};

void BM_StartRecovery(benchmark::State& state) {
  PlantedFolder folder(static_cast<int>(state.range(0)));
  if (!folder.ok()) return state.SkipWithError("no folder");
  for (auto _ : state) AppendUnfinishedRuns("TAV.BIL");
}
BENCHMARK(BM_StartRecovery)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

// The yardstick: the folder listed, as any program looking for journals lists it.
void BM_ListFolder(benchmark::State& state) {
  PlantedFolder folder(static_cast<int>(state.range(0)));
  if (!folder.ok()) return state.SkipWithError("no folder");
  for (auto _ : state) {
    DIR* listing = ::opendir(".");
    int names = 0;
    while (::readdir(listing) != nullptr) ++names;
    ::closedir(listing);
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_ListFolder)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
