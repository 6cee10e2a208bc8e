#include "dialogs/help_screens.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void ShowHelp([[maybe_unused]] int16_t page) {}
