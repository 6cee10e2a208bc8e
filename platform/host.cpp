#include "platform/host.h"

#include <cstdlib>

// Placeholder bodies until the module is written.
void SelectBackendFromEnvironment() {}
BackendKind ActiveBackend() { return {}; }
bool HostOpenDisplay() { return {}; }
void HostCloseDisplay() {}
void HostWaitInput([[maybe_unused]] int timeoutMs) {}
void HostDelay([[maybe_unused]] int ms) {}
void HostTone([[maybe_unused]] int hz) {}
void HostSetCursorVisible([[maybe_unused]] bool visible) {}
void HostReadClock([[maybe_unused]] DateWords& date, [[maybe_unused]] TimeWords& time) {}
void HostExit([[maybe_unused]] int code) { std::exit(code); }
