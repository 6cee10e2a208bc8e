/*
 * Keeps the virtual time of day within one day and carries the date across midnight in either
 * direction. Advancing moves both clocks, shifting the time of day alone.
 */
#include "platform/calendar.h"
#include "platform/script/script_state.h"

namespace {

void NextDay() {
  ++Scripted.day;
  if (Scripted.day > DaysInMonth(Scripted.year, Scripted.month)) {
    Scripted.day = 1;
    ++Scripted.month;
  }
  if (Scripted.month > 12) {
    Scripted.month = 1;
    ++Scripted.year;
  }
}

void PreviousDay() {
  if (--Scripted.day >= 1) return;
  if (--Scripted.month < 1) {
    Scripted.month = 12;
    --Scripted.year;
  }
  // The month has already stepped back, so 1 March 2026 becomes 28 February.
  Scripted.day = DaysInMonth(Scripted.year, Scripted.month);
}

// Brings the time of day back into one day, the date following.
void NormaliseTimeOfDay() {
  while (Scripted.clockMs >= MsPerDay) {
    Scripted.clockMs -= MsPerDay;
    NextDay();
  }
  while (Scripted.clockMs < 0) {
    Scripted.clockMs += MsPerDay;
    PreviousDay();
  }
}

}  // namespace

void ScriptAdvanceClock(long long ms) {
  // Refusing zero and negative steps keeps the monotonic clock from running back.
  if (ms <= 0) return;
  Scripted.steadyMs += ms;
  Scripted.clockMs += ms;
  NormaliseTimeOfDay();
}

void ScriptShiftTimeOfDay(long long ms) {
  Scripted.clockMs += ms;
  NormaliseTimeOfDay();
}
