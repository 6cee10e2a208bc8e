// The Gregorian calendar's days: the scripted clock's dates, and the dates that
// tav-bilan reads back from the results log.
#pragma once

int DaysInMonth(int year, int month);  // 0 for a month outside 1..12
// Day of the week of a date, 0 = Sunday.
int DayOfWeek(int year, int month, int day);
