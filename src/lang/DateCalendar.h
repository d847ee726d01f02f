// Calendar arithmetic of dates: the Julian calendar up to 4 October 1582, the
// Gregorian calendar from 15 October 1582, and day numbers that count 1
// January of year 1 as day 1. Months are 0 to 11.
#pragma once

#include <cstdint>

namespace kq {

struct CalendarDate {
  int32_t year;
  int32_t month;  // 0 to 11
  int32_t day;    // 1-based
};

// Every fourth year before 1582; from then on the centuries only when they are multiples of 400.
bool IsLeapYear(int32_t year);
int32_t DaysInMonth(int32_t year, int32_t month);
bool IsValidDate(int32_t year, int32_t month, int32_t day);

// -1 for a date that IsValidDate refuses.
int32_t DayNumber(int32_t year, int32_t month, int32_t day);
CalendarDate DateFromDayNumber(int32_t dayNumber);

// 0 = Sunday.
int32_t WeekdayOfDayNumber(int32_t dayNumber);
int32_t WeekdayOfDate(int32_t year, int32_t month, int32_t day);
// 1 = 1 January.
int32_t DayOfYear(int32_t year, int32_t month, int32_t day);

}  // namespace kq
