#include "dialogs/title_screen.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void ShowTitleScreen() {}
