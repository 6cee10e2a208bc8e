// The real program's window beside the minimal SDL2 program's (bench/minimal), on the X
// server that DISPLAY names (tools/measure/figures.sh starts one, with and without a window
// manager): the time from exec to the picture on the screen, the CPU of the whole process
// (every thread, from /proc/PID/stat) while a cursor blinks, and the peak resident memory.
// Each figure is given for both programs, measured in the same run, and as a ratio: the
// machine is shared, only the ratio carries from one run to another.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tools/measure/process_use.h"
#include "tools/measure/x_probe.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
  const char* file;   // in the build folder
  const char* title;  // its window's
  bool enterFirst;    // a key to press to reach the blinking cursor
};

const Program Tav{"tav", "TAV", true};
const Program Minimal{"bench/tav-minimal-window", "minimal", false};

// The title screen in the VGA scheme at the points that only it has (the minimal program
// paints the same colours there).
const std::vector<XProbePoint> TitlePoints = {
    {50, 240, 0x007470}, {100, 240, 0x0000FC}, {300, 200, 0x373838}, {460, 366, 0x292929}};

// The number of the display DISPLAY names, reached over a socket of this machine or, as
// "localhost:N", over TCP: the programs then connect as a thin client's do to its X
// server, without shared memory; the probe always looks from this machine.
int DisplayNumber() {
  const char* display = std::getenv("DISPLAY");
  const char* colon = display != nullptr ? std::strrchr(display, ':') : nullptr;
  return colon != nullptr ? std::atoi(colon + 1) : -1;
}

int Setting(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

pid_t Launch(const Program& program, const std::string& folder) {
  const std::string path = BuildFolderOfSelf() + "/" + program.file;
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::chdir(folder.c_str()) != 0) _exit(127);
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("TAV_SCALE", "2", 0);  // the same window for both
  ::unsetenv("TAV_SCRIPT");
  ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

void Stop(pid_t pid) {
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}

// Milliseconds from start until the program's window shows the picture; -1 after 10 s.
double ShownAfter(Display* x, const Program& program, Clock::time_point start, Window& window) {
  while (Clock::now() - start < std::chrono::seconds(10)) {
    window = XFindShownWindow(x, program.title);
    if (window != 0 && XWindowShows(x, window, TitlePoints)) {
      return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  return -1;
}

double StartOnce(Display* x, const Program& program, const std::string& folder) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Launch(program, folder);
  Window window = 0;
  const double ms = ShownAfter(x, program, start, window);
  Stop(pid);
  return ms;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

struct Idle {
  double cpuPercent = -1;
  double peakMb = -1;
};

// The program brought to its blinking cursor, left to settle, then watched for seconds.
Idle BlinkingCursor(Display* x, const Program& program, const std::string& folder, int seconds) {
  const pid_t pid = Launch(program, folder);
  Window window = 0;
  Idle idle;
  if (ShownAfter(x, program, Clock::now(), window) >= 0) {
    if (program.enterFirst) XPressKeys(x, {"Return"});  // Enter at the title goes on to the name box
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long before = ProcessCpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const long used = ProcessCpuTicks(pid) - before;
    idle.cpuPercent = 100.0 * static_cast<double>(used) / static_cast<double>(::sysconf(_SC_CLK_TCK) * seconds);
    idle.peakMb = static_cast<double>(PeakResidentKb(pid)) / 1024.0;
  }
  Stop(pid);
  return idle;
}

bool OpenProbe(benchmark::State& state, Display*& x, std::string& folder) {
  x = DisplayNumber() >= 0 ? XProbeConnect(DisplayNumber()) : nullptr;
  folder = (std::filesystem::temp_directory_path() / "tav-figures-XXXXXX").string();
  if (x == nullptr || ::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no X server in DISPLAY");
    return false;
  }
  return true;
}

void CloseProbe(Display* x, const std::string& folder) {
  XProbeClose(x);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

double Ratio(double a, double b) { return a >= 0 && b > 0 ? a / b : -1; }

using Measure = double (*)(Display* x, const Program& program, const std::string& folder);

// A measure of each program, the two in turn, rounds times; the median of each as
// tav_<unit> and minimal_<unit>, and their ratio.
void InTurns(benchmark::State& state, int rounds, Measure measure, const std::string& unit) {
  Display* x = nullptr;
  std::string folder;
  if (!OpenProbe(state, x, folder)) return;
  std::vector<double> tav, minimal;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      tav.push_back(measure(x, Tav, folder));
      minimal.push_back(measure(x, Minimal, folder));
    }
  }
  state.counters["tav_" + unit] = Median(tav);
  state.counters["minimal_" + unit] = Median(minimal);
  state.counters["ratio"] = Ratio(Median(tav), Median(minimal));
  CloseProbe(x, folder);
}

// exec to the picture on the screen.
void BM_WindowShown(benchmark::State& state) { InTurns(state, Setting("TAV_FIGURES_ROUNDS", 7), StartOnce, "ms"); }
BENCHMARK(BM_WindowShown)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// What each program writes from exec until its title is up and it waits, the title's own
// traffic included: on an X server of another machine (a thin client's), without shared
// memory, every byte of it crosses the network before the pupil sees the title.
double StartUpMegabytes(Display* x, const Program& program, const std::string& folder) {
  const pid_t pid = Launch(program, folder);
  Window window = 0;
  double megabytes = -1;
  if (ShownAfter(x, program, Clock::now(), window) >= 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the start-up's last events answered
    megabytes = static_cast<double>(ProcessBytesWritten(pid)) / 1e6;
  }
  Stop(pid);
  return megabytes;
}

void BM_WindowStartUpTraffic(benchmark::State& state) { InTurns(state, 3, StartUpMegabytes, "MB"); }
BENCHMARK(BM_WindowStartUpTraffic)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A blinking cursor, the CPU of the whole process and the peak memory.
void BM_WindowBlinkingCursor(benchmark::State& state) {
  Display* x = nullptr;
  std::string folder;
  if (!OpenProbe(state, x, folder)) return;
  Idle tav, minimal;
  for (auto _ : state) {
    const int seconds = Setting("TAV_FIGURES_SECONDS", 10);
    tav = BlinkingCursor(x, Tav, folder, seconds);
    minimal = BlinkingCursor(x, Minimal, folder, seconds);
  }
  state.counters["tav_cpu_pct"] = tav.cpuPercent;
  state.counters["minimal_cpu_pct"] = minimal.cpuPercent;
  state.counters["cpu_ratio"] = Ratio(tav.cpuPercent, minimal.cpuPercent);
  state.counters["tav_peak_MB"] = tav.peakMb;
  state.counters["minimal_peak_MB"] = minimal.peakMb;
  state.counters["memory_ratio"] = Ratio(tav.peakMb, minimal.peakMb);
  CloseProbe(x, folder);
}
BENCHMARK(BM_WindowBlinkingCursor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
