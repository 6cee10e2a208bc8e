/*
 * Stub bodies for the scripted backend: opening the display reports false, and the other calls
 * return without touching their arguments.
 */
#include "platform/backend.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
bool ScriptOpenDisplay() { return {}; }
void ScriptCloseDisplay() {}
void ScriptWaitInput([[maybe_unused]] int timeoutMs) {}
void ScriptDelay([[maybe_unused]] int ms) {}
void ScriptTone([[maybe_unused]] int hz) {}
void ScriptReadClock([[maybe_unused]] DateWords& date, [[maybe_unused]] TimeWords& time) {}
void ScriptShutdown() {}
