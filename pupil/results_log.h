// The pupil's name and the results log "TAV.BIL".
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* ResultsLogName = "TAV.BIL";

void EnterName();
void WriteLevelLine();
void WriteLogTotals(int16_t points);
std::string DayName(int day);
std::string IntToText(int n);                 // I(n)
std::string IntToText(int n, int width);      // I(n, w)
std::string RealToText(double v, int width);  // R(v, w)

// The two halves of EnterName after the name box: opening the log (appending, or creating
// it when absent; LogEnabled goes false when it cannot be had) and writing the run header
// from PupilName, TodayDate and StartTime.
void OpenResultsLog();
void WriteLogHeader();
// The line that marks a run played in the guided mode, after the header's rule.
std::string GuidedRunMark();

// Appends to the log the runs that ended without reaching it (a program killed, a machine
// switched off); called at start-up.
void AppendUnfinishedResults();
