#include "platform/tone.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void Sound([[maybe_unused]] int hz) {}
void NoSound() {}
void Delay([[maybe_unused]] int ms) {}
