// The class table that every form of the report shows: one row per run, sorted by pupil
// then date, each level's lines of a run added together. Texts are UTF-8.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tools/tav_bilan/log_reader.h"

constexpr int ReportLevels = 4;

struct ReportRow {
  std::string name;  // as typed, blanks around it dropped
  std::string pupil; // the key that groups a pupil's runs: the name in capitals, without accents
  LogDate date;
  bool worked[ReportLevels] = {};
  LogCounts level[ReportLevels];
  bool complete = false;
  bool guided = false;
  LogCounts total;
  int score = 0;
  std::shared_ptr<const std::string> file;  // the log, as named to the reader
  long line = 0;                            // the run's header there
  size_t order = 0;                         // of the run among those read
};

// A deque: the table of a year's logs grows without ever being copied whole.
using ReportTable = std::deque<ReportRow>;

ReportTable ReportRows(const LogReading& reading);
ReportRow ReportRowOf(const LogRun& run, size_t order);
// By pupil, then date; runs of one pupil in the same minute keep the order of the logs.
void SortReportRows(ReportTable& rows);

// The pupil left before any level: the run has its header only, and nothing was lost.
bool NoLevel(const ReportRow& row);
// The evaluation of a complete run, empty otherwise.
std::string RowEvaluation(const ReportRow& row);
// "FILE, ligne N".
std::string SourceText(const ReportRow& row);

std::string DateText(const LogDate& date);  // 09/03/2026
std::string TimeText(const LogDate& date);  // 09:05
// The evaluation of the promotion box for a score, without its centring blanks.
std::string EvaluationUtf8(int score);
// The mode column: "guidé" for a run played in the guided mode, else empty.
std::string ModeText(const ReportRow& row);
// "ligne illisible" and the line, for the problem list: "TAV.BIL, ligne 12 : ...".
std::string ProblemText(const LogProblem& problem);
