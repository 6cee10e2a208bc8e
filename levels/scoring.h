// Points, working time, score, and the points and score boxes.
#pragma once

#include <cstdint>
#include <string>

void CountPlacement(bool right);
double ComputeElapsedMinutes();
void ComputeScore();
std::string EvaluationText();  // code page 437
void DrawPointsBox(int16_t points, int16_t x, int16_t y);
void DrawScoreBox(int16_t x, int16_t y);
