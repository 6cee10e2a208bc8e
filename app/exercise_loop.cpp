#include "app/exercise_loop.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void RunExerciseLoop() {}
