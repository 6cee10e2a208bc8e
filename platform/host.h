// The seam between the platform services and the backend that stands for the machine:
// the SDL2 window on the desktop or the page's canvas in the browser, or the scripted
// headless one for tests, demos and screenshots (chosen when the environment variable
// TAV_SCRIPT names a script file). Above platform/, only the program's entry, the waits
// (HostWaitInput), the ends of the run (HostExit) and tests use it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

enum class BackendKind { None, Sdl, Script, Web };

// Picks the backend from the environment: TAV_SCRIPT set gives Script, else the machine's
// own: Sdl on the desktop, Web in the browser.
void SelectBackendFromEnvironment();
BackendKind ActiveBackend();
// Makes the given backend the active one (the script controls and tests use it). With
// None, the calls behave as the scripted backend with an empty script, so that a test that
// reaches the platform without choosing a backend never opens a window nor hangs.
void SetActiveBackend(BackendKind kind);

// Opens the display for the framebuffer already opened by OpenSurface. False when the
// display cannot be had (no X server, say); InitGraph then reports an error.
bool HostOpenDisplay();
void HostCloseDisplay();

// Shows the framebuffer if it changed, then sleeps until one input event has reached the
// input state or timeoutMs has passed (timeoutMs < 0: no timeout). Every wait for the
// pupil is a loop around this call, so that waiting never burns a core.
// True when a quit request from outside stands (the window closed, or SIGTERM, which SDL
// turns into the same request); then it returns at once without waiting, and the caller
// ends the run: the platform knows nothing of runs.
bool HostWaitInput(int timeoutMs);

// The display went away under the program (its X connection lost, which the window's
// library answers by ending the process): the program's end for a quit request, set here
// at its start, is called at once, and nothing more goes to the display. The end must
// not return; without one the program ends with code 0, its files closed.
void HostSetEndOnDisplayLost(void (*end)());
[[noreturn]] void HostDisplayLost();

// Time passes: blocks for ms milliseconds, keeping the window alive. The scripted
// backend only advances its virtual clock.
void HostDelay(int ms);

void HostTone(int hz);  // 0: silence
void HostSetCursorVisible(bool visible);
void HostReadClock(DateWords& date, TimeWords& time);
int64_t HostMonotonicMs();

// A file of the program's folder was written or closed. A backend whose folder is a copy
// (the browser's, kept in its storage) stores it before this returns.
void HostFilesChanged();

// Before a level file is read: the files of the program's folder are all there. A backend
// that fills its folder while the program runs (the browser fetches the level files once
// the title is shown) waits here until it is filled; the others return at once.
void HostAwaitFolder();

// Ends the program at once and cleanly: open files closed, display closed, exit code.
[[noreturn]] void HostExit(int code);
// The program's end, its run over: the exit code. In the browser the program is left
// asleep for good instead: the runtime's exit would throw its status through the page's
// pending wait, an uncaught exception in the console at every run's end.
[[noreturn]] void HostEndProgram(int code);
