#include "pupil/results_log.h"

#include <cmath>

#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "levels/text_input.h"
#include "pupil/name_prefill.h"
#include "platform/cp437.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/lms.h"
#include "screen/desktop.h"

namespace {

// The rule is as wide as a level line: teachers read the file in a text viewer, run by run.
std::string RuleLine() { return std::string(78, '\xC4'); }

std::string PadLeft(std::string text, int width) {
  const auto wanted = static_cast<std::size_t>(width < 0 ? 0 : width);
  if (text.size() < wanted) text.insert(0, wanted - text.size(), ' ');
  return text;
}

// Once a line of the run cannot be written, the rest of the run stays out of the log: a
// record with a hole in it would read as a complete run to the teacher who keeps it.
void StopLogging() {
  TextFileClose(LogFile);
  LogEnabled = false;
}

// The run's record is kept whole beside the log, for a learning platform that keeps the
// teacher's copy of it: also when the log itself could not take it.
void LogPiece(const std::string& text) {
  RunLogBlock += text;
  if (LogEnabled && !TextFileWrite(LogFile, text)) StopLogging();
}

void LogLine(const std::string& text) {
  RunLogBlock += text + "\r\n";
  if (LogEnabled && !TextFileWriteLine(LogFile, text)) StopLogging();
}

// The counts, points, time and objects columns shared by the level and totals lines.
std::string CountColumns(int right, int wrong, int points, double minutes, int objects) {
  return "   Bon:" + IntToText(right, 4) + "  Mauvais:" + IntToText(wrong, 4) +
         "  Points:" + IntToText(points, 5) + "  Temps:" + RealToText(minutes, 5) +
         "mn   Nb Objet:" + IntToText(objects, 3);
}

// Working times are whole hundredths of a minute, and so is their difference: taken in
// binary, 5.53 - 0.03 falls short of 5.50 and would round down.
double MinutesBetween(double from, double to) {
  return static_cast<double>(std::llround(100.0 * to) - std::llround(100.0 * from)) / 100.0;
}

std::string ComposeLevelLine() {
  const char digit = static_cast<char>('0' + Level);
  return std::string(" Niveau ") + digit +
         CountColumns(LevelRight, LevelWrong, Points - LevelStartPoints,
                      MinutesBetween(LevelStartMinutes, ElapsedMinutes), LevelObjects);
}

void ResetLevelCounters() {
  LevelRight = 0;
  LevelWrong = 0;
  LevelStartPoints = Points;
  LevelStartMinutes = ElapsedMinutes;
  LevelObjects = 0;
}

}  // namespace

std::string DayName(int day) {
  static const char* const names[7] = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                       "Jeudi",    "Vendredi", "Samedi"};
  if (day < 0 || day > 6) return {};
  return names[day];
}

std::string IntToText(int n) { return std::to_string(n); }

std::string IntToText(int n, int width) { return PadLeft(std::to_string(n), width); }

std::string RealToText(double v, int width) {
  if (!std::isfinite(v)) v = 0.0;
  return PadLeft(std::to_string(std::llround(v)), width);
}

void OpenResultsLog() {
  // Appending creates the file when it is absent, so an existing log is never emptied,
  // not even one the existence test could not open.
  if (LogEnabled && !TextFileAppendRun(LogFile, ResultsLogName)) LogEnabled = false;
}

void AppendUnfinishedResults() {
  AppendUnfinishedRuns(ResultsLogName);
}

void WriteLogHeader() {
  LogPiece(" " + PupilName + "    ");
  LogPiece(DayName(TodayDate.dayOfWeek) + "  le  ");
  LogPiece(IntToText(TodayDate.day) + "/" + IntToText(TodayDate.month) + "/" +
           IntToText(TodayDate.year));
  LogLine(Cp("  à ") + IntToText(StartTime.hour, 2) + ":" + IntToText(StartTime.minute, 2) + " ");
  LogLine(RuleLine());
  // A line of its own, where a run's level lines begin: a reader that does not know it
  // lists it as a line it could not read, and still reads the run around it.
  if (GuideMode) LogLine(GuidedRunMark());
}

std::string GuidedRunMark() { return Cp("  Mode guidé"); }

void EnterName() {
  ShowHint(Cp("Ecris ton prénom et appuie sur la touche [ENTREE]"));
  PrefillFirstName();
  AskFirstName(215, 155, PupilName);
  OpenResultsLog();
  if (!LogEnabled) ShowUnloggedWarning(215, 155);
  WriteLogHeader();
}

void WriteLevelLine() {
  LevelLine = ComposeLevelLine();
  LmsTellLevelEnd(Level, Points - LevelStartPoints, LevelRight, LevelWrong, LevelObjects);
  ResetLevelCounters();
  LogLine(LevelLine);
}

void WriteLogTotals(int16_t points) {
  WriteLevelLine();
  LogLine("");
  LogLine("  Total :" + CountColumns(TotalRight, TotalWrong, points, ElapsedMinutes, TotalObjects));
  LogLine("");
  LogLine("  SCORE : " + RealToText(Score, 3));
  LogLine("");
  LogLine(RuleLine());
  LmsTellRunResults(static_cast<int>(std::llround(Score)), GetMonotonicMs() - StartMonotonicMs, RunLogBlock);
  // The run's lines reach the log here, in one piece; if they cannot, the results screen
  // says so, and the next program started in the folder tries again.
  if (LogEnabled && !TextFileClose(LogFile)) LogEnabled = false;
}
