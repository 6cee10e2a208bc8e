// The real program from its start to its first frame: run on an empty script, it starts,
// draws the title screen, shows it (the scripted backend writes it out as end.png when
// the script has nothing more) and ends with code 3. Also reports its peak resident memory
// and the CPU it used, every thread of it (the CPU column is this benchmark's own, which
// only waits for it).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/measure/process_use.h"

namespace {

struct ChildUse {
  long maxRssKb = 0;
  double cpuMs = 0;  // user and system, all threads
};

double Milliseconds(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

// Runs the program in folder on the script there; its exit code, and what it used.
int RunOnce(const std::string& program, const std::string& folder, ChildUse& use) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) _exit(127);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    ::setenv("TAV_SCRIPT", "script.txt", 1);
    ::setenv("TAV_SHOTS", folder.c_str(), 1);
    ::unsetenv("TAV_TONES");
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return -1;
  use.maxRssKb = usage.ru_maxrss;
  use.cpuMs += Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunToFirstFrame(benchmark::State& state, const std::string& script) {
  const std::string program = BuildFolderOfSelf() + "/tav";
  std::string folder = (std::filesystem::temp_directory_path() / "tav-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::ofstream(folder + "/script.txt") << script;
  ChildUse use;
  for (auto _ : state) {
    if (RunOnce(program, folder, use) != 3) {
      state.SkipWithError("the program did not end on its script");
      break;
    }
  }
  state.counters["max_rss_kB"] = static_cast<double>(use.maxRssKb);
  state.counters["child_cpu_ms"] = benchmark::Counter(use.cpuMs, benchmark::Counter::kAvgIterations);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void BM_StartupToFirstFrame(benchmark::State& state) { RunToFirstFrame(state, ""); }
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with one screenshot taken first: the cost of a second PNG file on top.
void BM_StartupWithOneShot(benchmark::State& state) { RunToFirstFrame(state, "shot title\n"); }
BENCHMARK(BM_StartupWithOneShot)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
