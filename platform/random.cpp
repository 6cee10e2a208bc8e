#include "platform/random.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void Randomize() {}
int Random([[maybe_unused]] int n) { return {}; }
void RandomSeed([[maybe_unused]] uint32_t seed) {}
