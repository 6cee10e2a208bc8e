#include "dialogs/warnings.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
bool ConfirmQuit([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) { return {}; }
void QuitExercise() {}
void ShowReadError([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] const std::string& fileName, [[maybe_unused]] const std::string& problem) {}
void ShowEndOfWork([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y) {}
void ShowWrongWarning([[maybe_unused]] int16_t x, [[maybe_unused]] int16_t y, [[maybe_unused]] bool first) {}
