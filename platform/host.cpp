#include "platform/host.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/input_state.h"
#include "platform/script/script.h"

namespace {

BackendKind Active = BackendKind::None;

bool UsesSdl() {
  return Active == BackendKind::Sdl;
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
  time.hundredths = static_cast<uint16_t>(now.tv_nsec / 10000000);
}

}  // namespace

void SelectBackendFromEnvironment() {
  const char* script = std::getenv("TAV_SCRIPT");
  if (script != nullptr && *script != '\0') {
    ScriptUseFile(script);
  } else {
    Active = BackendKind::Sdl;
  }
}

BackendKind ActiveBackend() {
  return Active;
}

void SetActiveBackend(BackendKind kind) {
  Active = kind;
}

bool HostOpenDisplay() {
  return UsesSdl() ? SdlOpenDisplay() : ScriptOpenDisplay();
}

void HostCloseDisplay() {
  UsesSdl() ? SdlCloseDisplay() : ScriptCloseDisplay();
}

void HostWaitInput(int timeoutMs) {
  if (!Input.quitRequested) UsesSdl() ? SdlWaitInput(timeoutMs) : ScriptWaitInput(timeoutMs);
  if (Input.quitRequested) EndRunOnQuitRequest();
}

void HostDelay(int ms) {
  UsesSdl() ? SdlDelay(ms) : ScriptDelay(ms);
}

void HostTone(int hz) {
  UsesSdl() ? SdlTone(hz) : ScriptTone(hz);
}

void HostSetCursorVisible(bool visible) {
  if (UsesSdl()) SdlSetCursorVisible(visible);
}

void HostReadClock(DateWords& date, TimeWords& time) {
  UsesSdl() ? ReadLocalClock(date, time) : ScriptReadClock(date, time);
}

int64_t HostMonotonicMs() {
  return UsesSdl() ? SdlMonotonicMs() : ScriptMonotonicMs();
}

void HostExit(int code) {
  CloseAllFiles();
  UsesSdl() ? SdlShutdown() : ScriptShutdown();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}
