/*
 * Converts between calendar dates and a continuous day count, with the 1582 reform folded in. Both
 * directions work on a count that still includes the ten dropped days and correct for them at the
 * edge, so 4 October 1582 is 577737 and 15 October, counted as 577748, becomes 577738.
 */
#include "lang/DateCalendar.h"

namespace kq {
namespace {

constexpr int32_t kMonthLengths[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// The Gregorian reform dropped ten days: 4 October 1582 is followed by 15 October.
constexpr int32_t kLastJulianDayNumber = 577737;
constexpr int32_t kDroppedDays = 10;

int32_t YearLength(int32_t year) { return IsLeapYear(year) ? 366 : 365; }

// Days of the years before year, counted as the Julian calendar did up to 1583.
int32_t DaysBeforeYear(int32_t year) {
  const int32_t p = year - 1;
  if (p < 1583) return 365 * p + p / 4;
  // The 12 joins the two formulas: for p from 1583 to 1699 the century terms and 12 cancel out,
  // and at 1700 they give -1.
  return 365 * p + p / 4 - p / 100 + p / 400 + 12;
}

}  // namespace

bool IsLeapYear(int32_t year) {
  if (year % 4 != 0) return false;
  return year < 1582 || year % 100 != 0 || year % 400 == 0;
}

int32_t DaysInMonth(int32_t year, int32_t month) { return kMonthLengths[IsLeapYear(year) ? 1 : 0][month]; }

bool IsValidDate(int32_t year, int32_t month, int32_t day) {
  // The month is tested first because DaysInMonth uses it as an unchecked index.
  return month >= 0 && month <= 11 && year >= 1 && day >= 1 && day <= DaysInMonth(year, month);
}

int32_t DayNumber(int32_t year, int32_t month, int32_t day) {
  if (!IsValidDate(year, month, day)) return -1;
  int32_t n = DaysBeforeYear(year);
  for (int32_t m = 0; m < month; ++m) n += DaysInMonth(year, m);
  n += day;
  return n > kLastJulianDayNumber ? n - kDroppedDays : n;
}

CalendarDate DateFromDayNumber(int32_t dayNumber) {
  const int32_t n = dayNumber > kLastJulianDayNumber ? dayNumber + kDroppedDays : dayNumber;
  // Dividing by 365 can overshoot, and the loop below steps back. For 577738, y is 1582 and rest
  // -77; one step gives 1581 and 288, which is 15 October 1582.
  int32_t y = n / 365;
  int32_t rest = y > 1699 ? n % 365 - y / 4 + y / 100 - y / 400 - 12 : n % 365 - y / 4;
  while (rest < 1) {
    rest += YearLength(y);
    --y;
  }
  CalendarDate date{y + 1, 0, rest};
  while (date.month < 11 && date.day > DaysInMonth(date.year, date.month)) {
    date.day -= DaysInMonth(date.year, date.month);
    ++date.month;
  }
  return date;
}

int32_t WeekdayOfDayNumber(int32_t dayNumber) { return ((dayNumber % 7 + 7) % 7 + 5) % 7; }

int32_t WeekdayOfDate(int32_t year, int32_t month, int32_t day) {
  return WeekdayOfDayNumber(DayNumber(year, month, day));
}

int32_t DayOfYear(int32_t year, int32_t month, int32_t day) {
  return DayNumber(year, month, day) - DayNumber(year, 0, 1) + 1;
}

}  // namespace kq
