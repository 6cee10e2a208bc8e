/*
 * Passes each request for display, input, sound, time and file saving to one of two backends: the
 * machine's own, picked when the program is built, or the script. One variable, Active, decides
 * this afresh at every call, so the choice has to be made before the display is opened. The end of
 * the program runs through here too: a lost display leads to HostExit, which closes the files,
 * shuts the backend down and hands over to HostEndProgram.
 */
#include "platform/host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/input_state.h"
#include "platform/script/script.h"

namespace {

// None differs from MachineKind, so until a backend is chosen the calls take the script's branch
// or, where the script has none, do nothing.
BackendKind Active = BackendKind::None;

// The machine's own backend, the one that shows the pupil the program: the SDL2 window on
// the desktop, the page's canvas in the browser. Only one of them is built.
#ifdef __EMSCRIPTEN__
constexpr BackendKind MachineKind = BackendKind::Web;
bool MachineOpenDisplay() { return WebOpenDisplay(); }
void MachineCloseDisplay() { WebCloseDisplay(); }
void MachineWaitInput(int timeoutMs) { WebWaitInput(timeoutMs); }
void MachineDelay(int ms) { WebDelay(ms); }
void MachineTone(int hz) { WebTone(hz); }
void MachineSetCursorVisible(bool visible) { WebSetCursorVisible(visible); }
void MachineFilesChanged() { WebSaveFiles(); }
void MachineAwaitFolder() { WebAwaitFolder(); }
int64_t MachineMonotonicMs() { return WebMonotonicMs(); }
void MachineShutdown() { WebShutdown(); }
#else
constexpr BackendKind MachineKind = BackendKind::Sdl;
bool MachineOpenDisplay() { return SdlOpenDisplay(); }
void MachineCloseDisplay() { SdlCloseDisplay(); }
void MachineWaitInput(int timeoutMs) { SdlWaitInput(timeoutMs); }
void MachineDelay(int ms) { SdlDelay(ms); }
void MachineTone(int hz) { SdlTone(hz); }
void MachineSetCursorVisible(bool visible) { SdlSetCursorVisible(visible); }
void MachineFilesChanged() {}  // the files are on the disk already
void MachineAwaitFolder() {}
int64_t MachineMonotonicMs() { return SdlMonotonicMs(); }
void MachineShutdown() { SdlShutdown(); }
#endif

bool UsesMachine() {
  return Active == MachineKind;
}

// The real program's clock: local time of day, with hundredths.
void ReadLocalClock(DateWords& date, TimeWords& time) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  date.year = static_cast<uint16_t>(local.tm_year + 1900);
  date.month = static_cast<uint16_t>(local.tm_mon + 1);
  date.day = static_cast<uint16_t>(local.tm_mday);
  date.dayOfWeek = static_cast<uint16_t>(local.tm_wday);
  time.hour = static_cast<uint16_t>(local.tm_hour);
  time.minute = static_cast<uint16_t>(local.tm_min);
  time.second = static_cast<uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);  // no leap second
  // A hundredth is 10,000,000 ns, so the largest tv_nsec, 999,999,999, gives 99 and never 100.
  time.hundredths = static_cast<uint16_t>(now.tv_nsec / 10000000);
}

}  // namespace

// An empty TAV_SCRIPT counts as unset. With a script named, Active is not set here but left to
// ScriptUseFile.
void SelectBackendFromEnvironment() {
  const char* script = std::getenv("TAV_SCRIPT");
  if (script != nullptr && *script != '\0') {
    ScriptUseFile(script);
  } else {
    Active = MachineKind;
  }
}

BackendKind ActiveBackend() {
  return Active;
}

void SetActiveBackend(BackendKind kind) {
  Active = kind;
}

bool HostOpenDisplay() {
  return UsesMachine() ? MachineOpenDisplay() : ScriptOpenDisplay();
}

void HostCloseDisplay() {
  UsesMachine() ? MachineCloseDisplay() : ScriptCloseDisplay();
}

// Once an end is requested no further wait begins. The flag is read again after the wait, because
// the request may arrive during it.
bool HostWaitInput(int timeoutMs) {
  if (!Input.quitRequested) UsesMachine() ? MachineWaitInput(timeoutMs) : ScriptWaitInput(timeoutMs);
  return Input.quitRequested;
}

void HostDelay(int ms) {
  UsesMachine() ? MachineDelay(ms) : ScriptDelay(ms);
}

void HostTone(int hz) {
  UsesMachine() ? MachineTone(hz) : ScriptTone(hz);
}

void HostSetCursorVisible(bool visible) {
  if (UsesMachine()) MachineSetCursorVisible(visible);
}

void HostReadClock(DateWords& date, TimeWords& time) {
  UsesMachine() ? ReadLocalClock(date, time) : ScriptReadClock(date, time);
}

void HostAwaitFolder() {
  if (UsesMachine()) MachineAwaitFolder();
}

// TextFileWriteLine calls this after each line it writes, so it runs often; under a script it does
// nothing.
void HostFilesChanged() {
  if (UsesMachine()) MachineFilesChanged();
}

int64_t HostMonotonicMs() {
  return UsesMachine() ? MachineMonotonicMs() : ScriptMonotonicMs();
}

namespace {
bool DisplayGone = false;
void (*EndOnDisplayLost)() = nullptr;
}  // namespace

void HostSetEndOnDisplayLost(void (*end)()) {
  EndOnDisplayLost = end;
}

void HostDisplayLost() {
  // Set before the callback runs: if that ends the program through HostExit itself, it must
  // already find the display marked as gone. If it returns, the HostExit below ends the program
  // with code 0.
  DisplayGone = true;
  if (EndOnDisplayLost != nullptr) EndOnDisplayLost();
  HostExit(0);
}

void HostExit(int code) {
  // Files come first, so that a run's lines are appended to its log whichever way out follows.
  CloseAllFiles();
  // Closing a display whose connection is lost would only fail again, inside the library.
  if (DisplayGone) {
    // _exit skips the exit handlers and does not flush stdio, so buffered messages would be lost
    // without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
  }
  UsesMachine() ? MachineShutdown() : ScriptShutdown();
  HostEndProgram(code);
}

void HostEndProgram(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef __EMSCRIPTEN__
  if (UsesMachine()) WebEndProgram(code);
#endif
  std::exit(code);
}
