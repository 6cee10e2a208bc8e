// Points, working time, score, and the points and score boxes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

void CountPlacement(bool right);
double ComputeElapsedMinutes();
void ComputeScore();
std::string EvaluationText();  // code page 437
void DrawPointsBox(int16_t points, int16_t x, int16_t y);
void DrawScoreBox(int16_t x, int16_t y);

// The working time from start to now, seconds counting as hundredths of a minute; a
// reading earlier in the day than the start is taken as the next day.
double ElapsedMinutesBetween(const TimeWords& start, const TimeWords& now);
// The score for the given working time and the counters of the run (no clock read).
double ScoreForMinutes(double minutes);
