/*
 * Splits one host clock reading into date or time, discarding the other half.
 */
#include "platform/clock.h"

#include "platform/host.h"

void GetDate(DateWords& date) {
  TimeWords time{};
  HostReadClock(date, time);
}

void GetTime(TimeWords& time) {
  DateWords date{};
  HostReadClock(date, time);
}

int64_t GetMonotonicMs() {
  return HostMonotonicMs();
}
