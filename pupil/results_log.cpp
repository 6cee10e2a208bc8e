#include "pupil/results_log.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void EnterName() {}
void WriteLevelLine() {}
void WriteLogTotals([[maybe_unused]] int16_t points) {}
std::string DayName([[maybe_unused]] int day) { return {}; }
std::string IntToText([[maybe_unused]] int n) { return {}; }
std::string IntToText([[maybe_unused]] int n, [[maybe_unused]] int width) { return {}; }
std::string RealToText([[maybe_unused]] double v, [[maybe_unused]] int width) { return {}; }
