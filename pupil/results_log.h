// The pupil's name and the results log "TAV.BIL".
#pragma once

#include <cstdint>
#include <string>

void EnterName();
void WriteLevelLine();
void WriteLogTotals(int16_t points);
std::string DayName(int day);
std::string IntToText(int n);                 // I(n)
std::string IntToText(int n, int width);      // I(n, w)
std::string RealToText(double v, int width);  // R(v, w)
