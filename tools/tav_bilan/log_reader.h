// The runs of a results log, as bytes in and plain data out. Every line must be one of
// the log's lines in its place in a run (header, rule, level lines, blank, totals,
// blank, score, blank, rule); a line that is not is named by its number and left out.
// A run without its totals and score was cut short: the pupil's machine was switched
// off, or the disk was full. A line cut there may have the next run's header glued to
// it: the cut part is named, and the header read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/tav_bilan/log_lines.h"

struct LogLevelLine {
  int level = 0;
  LogCounts counts;
};

struct LogRun {
  std::string file;  // the log it comes from, as named to the reader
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
  std::vector<LogProblem> problems;
};

// Adds the runs and the problems of one log to reading. Lines end with CR LF as the
// program writes them, or LF alone (a copy through another system); a last line without
// its end was cut while being written.
void ReadResultsLog(std::string_view bytes, const std::string& fileName, LogReading& reading);

// The problem in French, in the words of the report: "ligne illisible" ...
std::string LogProblemText(LogProblemKind kind);
