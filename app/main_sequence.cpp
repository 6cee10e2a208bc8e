#include "app/main_sequence.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
int RunProgram([[maybe_unused]] int argc, [[maybe_unused]] const char* const* argv) { return {}; }
