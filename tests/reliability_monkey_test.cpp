// A pupil pressing everything: seeded random clicks and keys, tens of thousands a seed, in
// mouse and keyboard mode, one run after another in the same folder as on a classroom
// machine. Each run must end (code 0, or 3 when its script runs out) in bounded time,
// leave no saved screen block behind, and leave the results log whole: every earlier run
// kept byte for byte, every line one of the log's formats, every closed run adding up.
//
// TAV_MONKEY_SEEDS=200 (and TAV_MONKEY_EVENTS=50000) for the long run; a failing seed is
// replayed with TAV_MONKEY_FIRST_SEED=<seed> TAV_MONKEY_SEEDS=1. The folder of a failing
// seed is kept, with its scripts and log; TAV_MONKEY_KEEP=1 keeps every seed's.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reliability_support.h"
#include "support/headless.h"
#include "support/level_fixture.h"
#include "tools/monkey/monkey_script.h"

namespace {

// A folder of the monkey's own, left in place when a seed fails so that its scripts and
// log can be looked at; removed by the test when the seed passes.
std::string MonkeyFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tav-monkey-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return "";
  return pattern;
}

long Setting(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atol(value) : fallback;
}

// The level files a seed plays on: the bundled ones, levels of one object each (so that
// promotions and the end of the work come often), or damaged ones: level 2 missing,
// level 3 cut short in its second record, level 4 with a drawing that claims more points
// than a drawing holds.
void WriteLevels(const std::string& folder, long seed) {
  EnterFolder(folder);
  switch (seed / 2 % 3) {
    case 0:
      CopyBundledLevels(folder);
      break;
    case 1:
      WriteFixtureLevels(1, 1, 1, 1);
      break;
    default: {
      WriteFixtureLevel("TAV1.NBR", 2);
      WriteWholeFile("TAV3.NBR", FixtureLevelBytes(2).substr(0, 4848 + 1000));
      std::string damaged = FixtureLevelBytes(2);
      SetVisibleCount(damaged, 1, 3, 30000);
      WriteWholeFile("TAV4.NBR", damaged);
    }
  }
}

ChildOptions OptionsFor(long seed, long runIndex) {
  ChildOptions options;
  if (seed % 2 == 1) {
    // Keyboard mode both ways: no mouse at all, or the option.
    if (runIndex % 2 == 0) {
      options.env["TAV_NOMOUSE"] = "1";
    } else {
      options.args = {"c"};
    }
  }
  if (runIndex % 5 == 4) options.args.push_back("sans");
  // Now and then another display class: the 350-row EGA screen, or black and white.
  if (runIndex % 7 == 6) options.env["TAV_DISPLAY"] = "ega";
  if (runIndex % 11 == 10) options.env["TAV_DISPLAY"] = "other";
  return options;
}

struct SeedOutcome {
  long runs = 0;
  long lines = 0;
  double seconds = 0.0;
};

// One run on the rest of the seed's script; false with a message when it went wrong.
::testing::AssertionResult OneRun(const std::string& folder, const std::vector<std::string>& lines, size_t& at,
                                  long seed, SeedOutcome& outcome) {
  const std::string script = folder + "/script-" + std::to_string(outcome.runs) + ".txt";
  WriteWholeFile(script, monkey::Join(lines, at, lines.size()));
  const std::string before = ReadWholeFile(folder + "/TAV.BIL");
  const ChildResult run = RunProgramInChild(folder, script, OptionsFor(seed, outcome.runs));
  const std::string where = " (seed " + std::to_string(seed) + ", " + script + ")";
  if (run.timedOut) return ::testing::AssertionFailure() << "no end within the time limit" << where;
  if (run.code != 0 && run.code != 3) {
    return ::testing::AssertionFailure() << "exit code " << run.code << where << "\n" << run.err;
  }
  if (run.code == 0 && run.liveBlocks > 1) {
    return ::testing::AssertionFailure() << run.liveBlocks << " saved screen blocks held at the end" << where;
  }
  if (run.err != "" && run.err != "script ended\n") return ::testing::AssertionFailure() << run.err << where;
  const std::string log = ReadWholeFile(folder + "/TAV.BIL");
  if (log.compare(0, before.size(), before) != 0) return ::testing::AssertionFailure() << "the log lost" << where;
  std::vector<LogRun> runs;
  const std::string fault = CheckResultsLog(log, &runs);
  if (!fault.empty()) return ::testing::AssertionFailure() << fault << where;
  // A run that ended by itself after exercises closed its part of the log.
  if (run.code == 0 && !runs.empty() && log != before && !runs.back().levels.empty() && !runs.back().complete) {
    return ::testing::AssertionFailure() << "a finished run left its log unclosed" << where;
  }
  const size_t read = run.code == 3 ? lines.size() - at : static_cast<size_t>(run.scriptLines);
  at += read > 0 ? read : 1;
  outcome.lines += static_cast<long>(read);
  outcome.seconds += run.seconds;
  ++outcome.runs;
  return ::testing::AssertionSuccess();
}

// The reader the monkey trusts must refuse what a teacher could not read.
TEST(Monkey, TheLogReaderTellsAWholeLogFromADamagedOne) {
  const std::string rule = std::string(78, '\xC4') + "\r\n";
  const std::string header = std::string(" ELEVE    Lundi  le  9/3/2026  \x85  9: 0 \r\n") + rule;
  const std::string level = " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n";
  const std::string closing = "\r\n  Total :   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n"
                              "\r\n  SCORE :  12\r\n\r\n" + rule;
  const std::string whole = header + level + closing;
  ASSERT_EQ(CheckResultsLog(whole + header + level + header), "");
  struct Case {
    const char* what;
    std::string log;
  };
  const Case damaged[] = {
      {"last line cut", whole.substr(0, whole.size() - 5)},
      {"line ended by LF alone", header + " Niveau 1   Bon:   6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\n"},
      {"field narrower than its width", header + " Niveau 1   Bon:  6  Mauvais:   2  Points:   20  Temps:    3mn   Nb Objet:  1\r\n"},
      {"points the placements cannot give", header + " Niveau 1   Bon:   6  Mauvais:   2  Points:   25  Temps:    3mn   Nb Objet:  1\r\n"},
      {"points come round past their bound", header + " Niveau 4   Bon:   3  Mauvais:   1  Points:32756  Temps:    3mn   Nb Objet:  0\r\n"},
      {"totals that are not the sum", header + level + level + closing},
      {"weekday of another date", std::string(" ELEVE    Mardi  le  9/3/2026  \x85  9: 0 \r\n") + rule},
      {"closing lines without a level line", header + closing},
      {"header without its rule", std::string(" ELEVE    Lundi  le  9/3/2026  \x85  9: 0 \r\n") + level},
      {"digits in a name", std::string(" EL3VE    Lundi  le  9/3/2026  \x85  9: 0 \r\n") + rule},
  };
  for (const Case& c : damaged) EXPECT_NE(CheckResultsLog(c.log), "") << c.what;
}

TEST(Monkey, RandomClicksAndKeysNeverCrashHangOrSpoilTheLog) {
  const long first = Setting("TAV_MONKEY_FIRST_SEED", 1);
  const long seeds = Setting("TAV_MONKEY_SEEDS", 6);
  const auto events = static_cast<size_t>(Setting("TAV_MONKEY_EVENTS", 20000));
  long totalLines = 0, totalRuns = 0;
  double totalSeconds = 0.0;
  for (long seed = first; seed < first + seeds; ++seed) {
    const std::string folder = MonkeyFolder();
    ASSERT_FALSE(folder.empty());
    WriteLevels(folder, seed);
    const monkey::Mode mode = seed % 2 == 1 ? monkey::Mode::Keyboard : monkey::Mode::Mouse;
    monkey::Generator g = monkey::MakeGenerator(static_cast<uint32_t>(seed), mode);
    // The keyboard pointer takes some thirty keys to reach a button: more lines for as much play.
    const std::vector<std::string> lines = monkey::Lines(g, mode == monkey::Mode::Keyboard ? 4 * events : events);
    SeedOutcome outcome;
    for (size_t at = 0; at < lines.size();) ASSERT_TRUE(OneRun(folder, lines, at, seed, outcome));
    std::vector<LogRun> logged;
    CheckResultsLog(ReadWholeFile(folder + "/TAV.BIL"), &logged);
    long closed = 0, levelLines = 0, objects = 0, right = 0, highest = 0;
    for (const LogRun& r : logged) {
      closed += r.complete;
      levelLines += static_cast<long>(r.levels.size());
      for (const LogLevelLine& l : r.levels) {
        objects += l.counts.objects;
        right += l.counts.right;
        if (l.counts.objects > 0 && l.level > highest) highest = l.level;
      }
    }
    std::printf("seed %ld: %ld runs, %ld lines; log: %zu runs, %ld closed, %ld level lines, %ld right, %ld objects, "
                "objects up to level %ld\n",
                seed, outcome.runs, outcome.lines, logged.size(), closed, levelLines, right, objects, highest);
    if (Setting("TAV_MONKEY_KEEP", 0) != 0) {
      std::printf("kept %s\n", folder.c_str());
      continue;
    }
    totalLines += outcome.lines;
    totalRuns += outcome.runs;
    totalSeconds += outcome.seconds;
    RemoveFolder(folder);
  }
  std::printf("monkey: %ld seeds, %ld runs, %ld script lines, %.1f s (%.0f lines/s)\n", seeds, totalRuns, totalLines,
              totalSeconds, totalSeconds > 0 ? static_cast<double>(totalLines) / totalSeconds : 0.0);
}

}  // namespace
