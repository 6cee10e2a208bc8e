// The time from a click to the tone it causes, for the real program and for the minimal
// SDL2 program of the same audio settings (bench/minimal/minimal_tone.cpp), on the X
// server that DISPLAY names. Both play onto SDL's disk audio driver, which writes each
// buffer to a file as the device asks for it: the file's growth, watched here, tells when
// each buffer was handed over, and the samples where the tone starts in it. The click
// time is when the X server has the button's press (XTEST). A sample counts as played
// from its buffer's handing over plus its place in the buffer, for both programs alike.
// The tone's length in the stream is given too: it must stay as asked.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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
constexpr int Rate = 44100;
constexpr int BufferSamples = 441;  // as both programs ask

struct Program {
  const char* file;   // in the build folder
  const char* title;  // its window's
  bool toExercise;    // its way to the first placement: title, name, level 1
};

const Program Tav{"tav", "TAV", true};
const Program Minimal{"bench/tav-minimal-tone", "minimal", false};

int DisplayNumber() {
  const char* display = std::getenv("DISPLAY");
  const char* colon = display != nullptr ? std::strrchr(display, ':') : nullptr;
  return colon != nullptr ? std::atoi(colon + 1) : -1;
}

pid_t Launch(const Program& program, const std::string& folder, const std::string& stream) {
  const std::string path = BuildFolderOfSelf() + "/" + program.file;
  const pid_t child = ::fork();
  if (child != 0) return child;
  if (::chdir(folder.c_str()) != 0) _exit(127);
  const int quiet = ::open("/dev/null", O_WRONLY);
  ::dup2(quiet, 1);
  ::dup2(quiet, 2);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
  ::unsetenv("SDL_DISKAUDIODELAY");
  ::setenv("TAV_SCALE", "2", 1);
  ::unsetenv("TAV_SCRIPT");
  ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

Window ShownWindow(Display* x, const Program& program) {
  const Clock::time_point start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(10)) {
    const Window window = XFindShownWindow(x, program.title);
    if (window != 0) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The pupil's way to the exercise screen, in window pixels (the picture at scale 2): Enter
// at the title, a name, level 1 in the list, the first thumbnail.
void ToFirstPlacement(Display* x, Window window) {
  XPressKeys(x, {"Return"});
  Pause(500);
  for (const char* key : {"z", "o", "e", "Return"}) {
    XPressKeys(x, {key});
    Pause(150);
  }
  Pause(500);
  XClickAt(x, window, 2 * 88, 2 * 38);
  Pause(800);
  XClickAt(x, window, 2 * 428, 2 * 72);
  Pause(500);
}

// The file's size as it grows, each change with its time.
struct Growth {
  std::vector<std::pair<Clock::time_point, long>> sizes;
  std::atomic<bool> stop{false};
};

void Watch(const std::string& stream, Growth& growth) {
  long last = -1;
  while (!growth.stop) {
    struct stat st{};
    if (::stat(stream.c_str(), &st) == 0 && st.st_size != last) {
      last = st.st_size;
      growth.sizes.emplace_back(Clock::now(), last);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

std::vector<int16_t> Samples(const std::string& stream) {
  std::string bytes;
  if (FILE* f = std::fopen(stream.c_str(), "rb")) {
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
  }
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

struct Heard {
  double startMs = -1;   // from the click
  double lengthMs = -1;  // of the tone in the stream
};

// When the device asked for buffer k, as a line fitted through the file's growth: the
// writes reach the file through a stdio buffer, in steps of 4096 bytes, each at the moment
// the device hands over the buffer that fills it; the device asks for its buffers at a
// steady pace, which the line follows.
bool BufferTimes(const Growth& growth, Clock::time_point origin, double& firstMs, double& periodMs) {
  std::vector<std::pair<double, double>> points;  // (k, ms)
  for (const auto& [at, size] : growth.sizes) {
    if (size <= 0) continue;
    const long buffers = (size + 2L * BufferSamples - 1) / (2L * BufferSamples);
    points.emplace_back(static_cast<double>(buffers - 1), std::chrono::duration<double, std::milli>(at - origin).count());
  }
  if (points.size() < 3) return false;
  double sk = 0, st = 0, skk = 0, skt = 0;
  for (const auto& [k, t] : points) sk += k, st += t, skk += k * k, skt += k * t;
  const double n = static_cast<double>(points.size());
  periodMs = (n * skt - sk * st) / (n * skk - sk * sk);
  firstMs = (st - periodMs * sk) / n;
  return periodMs > 0;
}

// The first tone after the click: when its first sample plays, and how long it lasts.
Heard ToneAfter(const std::vector<int16_t>& samples, const Growth& growth, Clock::time_point click) {
  Heard heard;
  size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  if (first == samples.size()) return heard;
  size_t end = first;
  while (end < samples.size() && samples[end] != 0) ++end;
  double zeroMs = 0, periodMs = 0;
  if (!BufferTimes(growth, click, zeroMs, periodMs)) return heard;
  const double k = static_cast<double>(first / BufferSamples);
  heard.startMs = zeroMs + k * periodMs + 1000.0 * static_cast<double>(first % BufferSamples) / Rate;
  heard.lengthMs = 1000.0 * static_cast<double>(end - first) / Rate;
  return heard;
}

Heard OneTone(Display* x, const Program& program, const std::string& folder, int round) {
  const std::string stream = folder + "/stream-" + std::to_string(round) + ".raw";
  const pid_t pid = Launch(program, folder, stream);
  Heard heard;
  const Window window = ShownWindow(x, program);
  if (window != 0) {
    Pause(500);
    if (program.toExercise) ToFirstPlacement(x, window);
    Growth growth;
    std::thread watcher(Watch, stream, std::ref(growth));
    Pause(300);
    const int64_t pressed = XClickAt(x, window, 2 * 162, 2 * 276);  // the first place
    Pause(700);
    growth.stop = true;
    watcher.join();
    if (pressed >= 0) heard = ToneAfter(Samples(stream), growth, Clock::time_point(std::chrono::nanoseconds(pressed)));
  }
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
  std::error_code ignored;
  std::filesystem::remove(stream, ignored);
  return heard;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

void BM_ToneAfterClick(benchmark::State& state) {
  Display* x = DisplayNumber() >= 0 ? XProbeConnect(DisplayNumber()) : nullptr;
  std::string folder = (std::filesystem::temp_directory_path() / "tav-tones-XXXXXX").string();
  if (x == nullptr || ::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no X server in DISPLAY");
    return;
  }
  std::error_code ignored;
  for (int k = 1; k <= 4; ++k) {
    const std::string name = "/TAV" + std::to_string(k) + ".NBR";
    std::filesystem::copy_file(BuildFolderOfSelf() + "/levels" + name, folder + name, ignored);
  }
  const char* roundsSetting = std::getenv("TAV_FIGURES_TONES");
  const int rounds = roundsSetting != nullptr && std::atoi(roundsSetting) > 0 ? std::atoi(roundsSetting) : 5;
  std::vector<double> tav, minimal, tavLength;
  for (auto _ : state) {
    for (int round = 0; round < rounds; ++round) {
      const Heard t = OneTone(x, Tav, folder, 2 * round), m = OneTone(x, Minimal, folder, 2 * round + 1);
      if (t.startMs >= 0) tav.push_back(t.startMs), tavLength.push_back(t.lengthMs);
      if (m.startMs >= 0) minimal.push_back(m.startMs);
    }
  }
  state.counters["tav_start_ms"] = Median(tav);
  state.counters["minimal_start_ms"] = Median(minimal);
  state.counters["later_ms"] = tav.empty() || minimal.empty() ? -1 : Median(tav) - Median(minimal);
  state.counters["tav_length_ms"] = Median(tavLength);
  state.counters["tones_heard"] = static_cast<double>(tav.size());
  XProbeClose(x);
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ToneAfterClick)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
