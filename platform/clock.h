// The system clock, as the PC gives it: the date in four words and the time of day with
// hundredths of a second.
#pragma once

#include <cstdint>

struct DateWords {
  uint16_t year;
  uint16_t month;
  uint16_t day;
  uint16_t dayOfWeek;  // 0 = Sunday
};

struct TimeWords {
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  uint16_t hundredths;
};

void GetDate(DateWords& date);
void GetTime(TimeWords& time);

// Milliseconds from an arbitrary origin, on a clock that never goes back: time keeping
// that must survive the time of day being stepped (a time synchronisation, summer time,
// someone setting the clock) measures with this one.
int64_t GetMonotonicMs();
