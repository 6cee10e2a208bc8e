// The class table that every form of the report shows: one row per run, sorted by pupil
// then date, each level's lines of a run added together. Texts are UTF-8.
#pragma once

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
  LogCounts total;
  int score = 0;
  std::string evaluation;  // empty for a run cut short
  std::string source;      // "FILE, ligne N"
};

std::vector<ReportRow> ReportRows(const LogReading& reading);

std::string DateText(const LogDate& date);  // 09/03/2026
std::string TimeText(const LogDate& date);  // 09:05
// The evaluation of the promotion box for a score, without its centring blanks.
std::string EvaluationUtf8(int score);
// "ligne illisible" and the line, for the problem list: "TAV.BIL, ligne 12 : ...".
std::string ProblemText(const LogProblem& problem);
