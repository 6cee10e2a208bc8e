// tav-bilan on the logs a school keeps for years, as a process: its peak resident memory
// and its time for the table, the CSV file, the workbook and the page, beside `wc -l` on
// the same file (the least a reader of lines does), and as ratios: memory to the log's
// size, time to wc's. A hundred thousand runs of four levels, as many short ones, and,
// with TAV_BILAN_BENCH_MILLION=1, a million runs (a log of about 350 Mo).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/log_text.h"
#include "platform/calendar.h"
#include "tools/tav_bilan/log_lines.h"

namespace {

// Runs of a school's pupils (a different name for each of a thousand), on the days of a
// year, of `levels` levels each, with their totals.
std::string RunText(int k, int levels, std::mt19937& rng) {
  const int day = 1 + k % 28, month = 1 + (k / 28) % 12;
  const std::string rule = std::string(78, '\xC4') + "\r\n";
  std::string text = " Eleve" + std::string(1, static_cast<char>('A' + k % 26)) + std::string(1, static_cast<char>('a' + (k / 26) % 26)) +
                     std::string(1, static_cast<char>('a' + (k / 676) % 2)) + "    " + LogDayName(DayOfWeek(2026, month, day)) +
                     "  le  " + std::to_string(day) + "/" + std::to_string(month) + "/2026  \x85 " + Padded(8 + k % 9, 2) +
                     ":" + Padded(k % 60, 2) + " \r\n" + rule;
  for (int level = 1; level <= levels; ++level)
    text += " Niveau " + std::to_string(level) +
            Counts(int(rng() % 40), int(rng() % 9), int(rng() % 400), int(rng() % 20), int(rng() % 6));
  return text + "\r\n  Total :" + Counts(80, 20, 900, 40, 12) + "\r\n  SCORE : " + Padded(int(rng() % 101), 3) + "\r\n\r\n" + rule;
}

std::string WriteLog(int runs, int levels) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("tav-bilan-bench-" + std::to_string(runs) + "-" + std::to_string(levels) + ".BIL")).string();
  if (std::filesystem::exists(path)) return path;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::mt19937 rng(1);
  for (int k = 0; k < runs; ++k) {
    const std::string run = RunText(k, levels, rng);
    std::fwrite(run.data(), 1, run.size(), file);
  }
  std::fclose(file);
  return path;
}

struct Measure {
  double seconds = 0;
  double peakMb = 0;
};

// One run of the command, its output thrown away: wall time and peak resident memory.
Measure RunCommand(const std::vector<std::string>& arguments) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return {took.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void Bilan(benchmark::State& state, int runs, int levels, const char* option) {
  const std::string log = WriteLog(runs, levels);
  const std::string out = log + (std::string(option) == "--html" ? ".html" : std::string(option) == "--xlsx" ? ".xlsx" : ".csv");
  std::filesystem::remove(out);
  const double logMb = static_cast<double>(std::filesystem::file_size(log)) / (1 << 20);
  Measure tool, wc;
  for (auto _ : state) {
    tool = *option ? RunCommand({TAV_BILAN_BINARY, option, out, log}) : RunCommand({TAV_BILAN_BINARY, log});
    wc = RunCommand({"/usr/bin/wc", "-l", log});
    state.SetIterationTime(tool.seconds);
  }
  state.counters["log_MB"] = logMb;
  state.counters["peak_MB"] = tool.peakMb;
  state.counters["peak_per_log"] = tool.peakMb / logMb;
  state.counters["wc_peak_MB"] = wc.peakMb;
  state.counters["seconds"] = tool.seconds;
  state.counters["wc_seconds"] = wc.seconds;
  state.counters["time_per_wc"] = tool.seconds / wc.seconds;
  std::filesystem::remove(out);
}

void Register(const std::string& name, int runs, int levels) {
  for (const char* option : {"", "--csv", "--xlsx", "--html"}) {
    const std::string shown = name + "/" + (*option ? option + 2 : "table");
    benchmark::RegisterBenchmark(shown.c_str(), [=](benchmark::State& s) { Bilan(s, runs, levels, option); })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
}

const int Registered = [] {
  Register("BilanProcess/HundredThousandRuns", 100000, 4);
  Register("BilanProcess/HundredThousandShortRuns", 100000, 1);
  const char* million = std::getenv("TAV_BILAN_BENCH_MILLION");
  if (million != nullptr && std::string(million) == "1") Register("BilanProcess/MillionRuns", 1000000, 1);
  return 0;
}();

}  // namespace
