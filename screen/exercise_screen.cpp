#include "screen/exercise_screen.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void DrawExerciseScreen() {}
