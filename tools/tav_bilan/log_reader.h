// The runs of a results log, as bytes in and plain data out. Every line must be one of
// the log's lines in its place in a run (header, rule, level lines, blank, totals,
// blank, score, blank, rule); a line that is not is named by its number and left out.
// A run without its totals and score was cut short: the pupil's machine was switched
// off, or the disk was full. A line cut there may have the next run's header glued to
// it: the cut part is named, and the header read.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tav_bilan/log_lines.h"

struct LogLevelLine {
  int level = 0;
  LogCounts counts;
};

struct LogRun {
  // The log it comes from, as named to the reader: shared by its runs, since a year's log
  // holds a million of them.
  std::shared_ptr<const std::string> file;
  long line = 0;     // its header's line number
  std::string name;  // code page 437
  LogDate date;
  std::vector<LogLevelLine> levels;  // in the order the levels were left
  bool complete = false;             // the totals and the score are there
  bool guided = false;               // played in the guided mode
  LogCounts total;
  int score = 0;
};

enum class LogProblemKind { Unreadable, OutOfPlace, Cut };

struct LogProblem {
  std::string file;
  long line = 0;
  LogProblemKind kind = LogProblemKind::Unreadable;
  std::string text;  // the line as found (code page 437), at most 80 bytes of it
};

struct LogReading {
  std::vector<LogRun> runs;
  std::vector<LogProblem> problems;  // the first keptProblems of them
  size_t problemCount = 0;           // all of them
  size_t keptProblems = static_cast<size_t>(-1);
  // When set, each run is handed over once whole (at the next header, or at the log's
  // end) instead of being kept in runs, and each problem as it is found: a reader that
  // needs only part of a run's data then holds a year of logs in far less memory.
  std::function<void(LogRun&&)> takeRun;
  std::function<void(const LogProblem&)> takeProblem;
};

// One log read piece by piece, as a file or a page gives it: a line may straddle pieces.
struct LogFeed {
  LogReading& reading;
  std::shared_ptr<const std::string> file;
  long number = 0;         // of the last line read
  unsigned char place = 0; // where the run being read stands
  std::string partial;     // the line begun in the last piece
  bool overlong = false;   // that line is longer than any of the log's
};

LogFeed StartResultsLog(const std::string& fileName, LogReading& reading);
void FeedResultsLog(LogFeed& feed, std::string_view bytes);
// The last line without its end was cut while being written.
void EndResultsLog(LogFeed& feed);

// Adds the runs and the problems of one log to reading. Lines end with CR LF as the
// program writes them, or LF alone (a copy through another system); a last line without
// its end was cut while being written.
void ReadResultsLog(std::string_view bytes, const std::string& fileName, LogReading& reading);

// The problem in French, in the words of the report: "ligne illisible" ...
std::string LogProblemText(LogProblemKind kind);
