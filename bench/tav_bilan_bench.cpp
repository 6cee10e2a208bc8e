// tav-bilan over a class's year: 10 000 runs of four levels, read and turned into the
// text table, the CSV file and the page, beside the least any reader must do (finding
// the line ends) for the ratio.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/log_text.h"
#include "platform/calendar.h"
#include "tools/tav_bilan/log_reader.h"
#include "tools/tav_bilan/report_csv.h"
#include "tools/tav_bilan/report_html.h"
#include "tools/tav_bilan/report_rows.h"
#include "tools/tav_bilan/report_text.h"

namespace {

constexpr int Runs = 10000;

// Thirty pupils, a run each on school days of 2026, levels 1 to 4 with their totals.
const std::string& ClassLog() {
  // Built at the first call and kept, so both benchmarks read the same bytes. Each of them calls
  // this before its loop, which keeps the building out of the measured time.
  static const std::string log = [] {
    const char* const names[6] = {"Paul", "Anne Marie", "Zoe", "Lucas", "Lea", "Jean-Pierre"};
    const std::string rule = std::string(78, '\xC4') + "\r\n";
    std::mt19937 rng(1);
    std::string text;
    for (int k = 0; k < Runs; ++k) {
      // The date steps through 28 days, then the month: k = 0 is 1/1, k = 28 is 1/2, and k = 336
      // is back at 1/1. Stopping at 28 gives a date that exists in every month.
      const int day = 1 + k % 28, month = 1 + (k / 28) % 12;
      // Six names and five letters share no factor, so a name and letter pair comes back only
      // after 30 runs.
      text += " " + std::string(names[k % 6]) + " " + static_cast<char>('A' + k % 5) + "    " +
              LogDayName(DayOfWeek(2026, month, day)) + "  le  ";
      text += std::to_string(day) + "/" + std::to_string(month) + "/2026  \x85 " + Padded(8 + k % 9, 2) + ":" + Padded(k % 60, 2) + " \r\n" + rule;
      for (int level = 1; level <= 4; ++level)
        text += " Niveau " + std::to_string(level) + Counts(int(rng() % 40), int(rng() % 9), int(rng() % 400), int(rng() % 20), int(rng() % 6));
      // These totals are constants, not sums of the random level figures above.
      text += "\r\n  Total :" + Counts(80, 20, 900, 40, 12) + "\r\n  SCORE : " + Padded(int(rng() % 101), 3) + "\r\n\r\n" + rule;
    }
    return text;
  }();
  return log;
}

void BilanOfTenThousandRuns(benchmark::State& state) {
  const std::string& log = ClassLog();
  for (auto _ : state) {
    LogReading reading;
    ReadResultsLog(log, "TAV.BIL", reading);
    const ReportTable rows = ReportRows(reading);
    size_t bytes = ReportText(rows).size() + ReportCsv(rows).size() + ReportHtml(rows, reading.problems).size();
    if (reading.runs.size() != Runs || !reading.problems.empty()) state.SkipWithError("the log was not read whole");
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["runs"] = Runs;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}

void BilanLineEndsOnly(benchmark::State& state) {
  const std::string& log = ClassLog();
  for (auto _ : state) {
    size_t lines = 0;
    // Searching from at + 1 steps past the line end just found; after a final line end the search
    // starts at the end of the text and returns npos.
    for (size_t at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1)) ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}

}  // namespace

BENCHMARK(BilanOfTenThousandRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BilanLineEndsOnly)->Unit(benchmark::kMillisecond);
