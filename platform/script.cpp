/*
 * Meets the declarations of the script controls with bodies that do nothing: arguments are
 * dropped, and queries answer with an empty list, zero or false.
 */
#include "platform/script.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void ScriptUseText([[maybe_unused]] const std::string& script) {}
void ScriptUseFile([[maybe_unused]] const std::string& path) {}
void ScriptSetShotFolder([[maybe_unused]] const std::string& folder) {}
const std::vector<ToneRecord>& RecordedTones() { static const std::vector<ToneRecord> none; return none; }
long long ScriptClockMs() { return {}; }
bool WriteScreenPng([[maybe_unused]] const std::string& path) { return {}; }
void ResetPlatform() {}
