#include "platform/backend.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
bool SdlOpenDisplay() { return {}; }
void SdlCloseDisplay() {}
void SdlWaitInput([[maybe_unused]] int timeoutMs) {}
void SdlDelay([[maybe_unused]] int ms) {}
void SdlTone([[maybe_unused]] int hz) {}
void SdlSetCursorVisible([[maybe_unused]] bool visible) {}
void SdlShutdown() {}
