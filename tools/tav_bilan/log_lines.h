// One line of the results log "TAV.BIL", read strictly in the formats the program writes
// it (code page 437, without its line end): the run header, the rule, a level line, the
// totals line, the score line, or a blank line. Plain bytes in, plain data out: no file
// is touched here, so that the same reader serves the command and a web page.
#pragma once

#include <string>
#include <string_view>

// The five columns shared by a level line and the totals line.
struct LogCounts {
  int right = 0;
  int wrong = 0;
  int points = 0;
  int minutes = 0;
  int objects = 0;
};

struct LogDate {
  int year = 0;
  int month = 0;
  int day = 0;
  int dayOfWeek = 0;  // 0 Sunday ... 6 Saturday
  int hour = 0;
  int minute = 0;
};

// GuidedMark: "  Mode guidé", the line a run played in the guided mode has after its
// header's rule.
enum class LogLineKind { Header, Rule, LevelResult, TotalResult, ScoreResult, Blank, GuidedMark, Unreadable };

struct LogLine {
  LogLineKind kind = LogLineKind::Unreadable;
  std::string name;  // header: the pupil's first name as typed (code page 437)
  LogDate date;      // header
  int level = 0;     // level line: 1..4
  LogCounts counts;  // level and totals lines
  int score = 0;     // score line: 0..100
};

LogLine ReadLogLine(std::string_view line);

// What the program's name box gives: letters (the accented ones of French names
// included), blanks and hyphens.
bool IsPupilName(std::string_view name);

// "Dimanche" ... "Samedi" for 0..6, empty otherwise.
const char* LogDayName(int dayOfWeek);
