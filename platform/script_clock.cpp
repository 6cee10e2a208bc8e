/*
 * Moves the virtual time of day forward; at each midnight crossed a day's milliseconds come off,
 * and the date and a count of days passed follow.
 */
#include "platform/calendar.h"
#include "platform/script_state.h"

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
  ++Scripted.daysPassed;
}

}  // namespace

void ScriptAdvanceClock(long long ms) {
  if (ms <= 0) return;
  Scripted.clockMs += ms;
  while (Scripted.clockMs >= MsPerDay) {
    Scripted.clockMs -= MsPerDay;
    NextDay();
  }
}
