#include "platform/clock.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void GetDate([[maybe_unused]] DateWords& date) {}
void GetTime([[maybe_unused]] TimeWords& time) {}
