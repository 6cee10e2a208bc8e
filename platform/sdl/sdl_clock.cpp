#include <ctime>

#include "platform/backend.h"

// The kernel's monotonic clock: settimeofday, NTP steps and the local time zone leave it
// alone.
int64_t SdlMonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
