#include "platform/keyboard.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
bool KeyPressed() { return {}; }
uint8_t ReadKey() { return {}; }
