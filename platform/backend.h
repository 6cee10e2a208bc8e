// What each backend provides; platform/host.cpp dispatches the Host* calls to the one
// that is active. Only host.cpp and the backends include this header.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

// The SDL2 window (platform/sdl/backend_sdl.cpp).
bool SdlOpenDisplay();
void SdlCloseDisplay();
void SdlWaitInput(int timeoutMs);
void SdlDelay(int ms);
void SdlTone(int hz);
void SdlSetCursorVisible(bool visible);
void SdlShutdown();  // before a forced exit
int64_t SdlMonotonicMs();  // platform/sdl/sdl_clock.cpp

// The scripted headless backend (platform/script/backend_script.cpp).
bool ScriptOpenDisplay();
void ScriptCloseDisplay();
void ScriptWaitInput(int timeoutMs);
void ScriptDelay(int ms);
void ScriptTone(int hz);
void ScriptReadClock(DateWords& date, TimeWords& time);
int64_t ScriptMonotonicMs();
void ScriptShutdown();

// The page's canvas in the browser (platform/web/backend_web.cpp).
bool WebOpenDisplay();
void WebCloseDisplay();
void WebWaitInput(int timeoutMs);
void WebDelay(int ms);
void WebTone(int hz);
void WebSetCursorVisible(bool visible);
void WebSaveFiles();  // the program's folder into the browser's storage, synchronously
void WebAwaitFolder();  // the level files fetched into the program's folder, awaited
int64_t WebMonotonicMs();  // the browser's monotonic clock (performance.now)
void WebShutdown();
[[noreturn]] void WebEndProgram(int code);  // the page told, the program asleep for good

// The learning platform around the program (platform/lms.h). The desktop has none; the
// scripted backend writes what it is told to the file named by TAV_LMS
// (platform/script/script_lms.cpp); the page passes it to its LMS (platform/web/web_lms.cpp).
struct LmsPlacement;
void ScriptLmsPlacement(const LmsPlacement& placement);
void ScriptLmsLevelEnd(int level, int points, int right, int wrong, int objects);
void ScriptLmsRunResults(int score, int64_t workingMs, const std::string& logBlock);
void ScriptLmsRunOver();
std::string ScriptLmsStudentName();
void ScriptLmsNamePrefilled(const std::string& firstName);
void WebLmsPlacement(const LmsPlacement& placement);
void WebLmsLevelEnd(int level, int points, int right, int wrong, int objects);
void WebLmsRunResults(int score, int64_t workingMs, const std::string& logBlock);
void WebLmsRunOver();
std::string WebLmsStudentName();
void WebLmsNamePrefilled(const std::string& firstName);
