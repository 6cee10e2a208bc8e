#include "platform/mouse.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
bool MousePresent() { return {}; }
void MouseStart() {}
void MouseStop() {}
void MouseShowCursor() {}
void MouseDiscardEvent() {}
int MouseButtons() { return {}; }
void MouseSetButtons([[maybe_unused]] int state) {}
int MouseColumn() { return {}; }
int MouseRow() { return {}; }
