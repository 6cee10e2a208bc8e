#include "levels/scoring.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void CountPlacement([[maybe_unused]] bool right) {}
double ComputeElapsedMinutes() { return {}; }
void ComputeScore() {}
std::string EvaluationText() { return {}; }
void DrawPointsBox([[maybe_unused]] int16_t points, [[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) {}
void DrawScoreBox([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) {}
