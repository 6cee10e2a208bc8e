// Points, working time, score, and the points and score boxes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

void CountPlacement(bool right);
// The working time begins: StartTime and StartMonotonicMs are read.
void StartWorkingTime();
double ComputeElapsedMinutes();
void ComputeScore();
std::string EvaluationText();  // code page 437
void DrawPointsBox(int16_t points, int16_t x, int16_t y);
void DrawScoreBox(int16_t x, int16_t y);

// The working time of a start at that time of day after elapsedMs, seconds counting as
// hundredths of a minute: the time of day as it would read then had nobody set the clock
// (past midnight its hours go on from 24), less the start.
double WorkingMinutes(const TimeWords& start, int64_t elapsedMs);
// The score for the given working time and the counters of the run (no clock read).
double ScoreForMinutes(double minutes);
