/*
 * Checks the conversion between calendar dates and consecutive day numbers, where day 1 is 1
 * January of year 1. Months count from 0 and days from 1, and the calendar changes from Julian to
 * Gregorian in October 1582. An impossible date gives -1, and weekdays, leap years and days of the
 * year must follow the same calendar.
 */
#include "lang/DateCalendar.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(DateCalendarTest, GregorianReformDropsTenDays) {
  // Month 9 is October. The 4th and the 15th get neighbouring numbers, so the week runs on without
  // a break.
  const int32_t lastJulian = DayNumber(1582, 9, 4);
  EXPECT_EQ(lastJulian, 577737);
  EXPECT_EQ(DayNumber(1582, 9, 15), lastJulian + 1);
  const CalendarDate next = DateFromDayNumber(lastJulian + 1);
  EXPECT_EQ(next.year, 1582);
  EXPECT_EQ(next.month, 9);
  EXPECT_EQ(next.day, 15);
  EXPECT_EQ(WeekdayOfDayNumber(lastJulian), 4);  // Thursday
  EXPECT_EQ(WeekdayOfDayNumber(lastJulian + 1), 5);  // Friday
}

TEST(DateCalendarTest, LeapYearsFollowTheCalendarOfTheirTime) {
  // 1500 is leap because the Julian rule takes every fourth year, while 1700 is not, as a
  // Gregorian century year must divide by 400.
  const struct {
    int32_t year;
    bool leap;
  } cases[] = {
      {4, true},     {1, false},    {1500, true},  {1580, true},  {1582, false}, {1600, true},
      {1700, false}, {1800, false}, {1900, false}, {2000, true},  {2023, false}, {2024, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(c.year, 1), c.leap ? 29 : 28) << c.year;
  }
}

TEST(DateCalendarTest, InvalidDatesHaveNoDayNumber) {
  EXPECT_EQ(DayNumber(2023, 1, 29), -1);
  EXPECT_EQ(DayNumber(2024, 1, 30), -1);
  EXPECT_EQ(DayNumber(2024, 12, 1), -1);
  EXPECT_EQ(DayNumber(2024, -1, 1), -1);
  EXPECT_EQ(DayNumber(0, 0, 1), -1);
  EXPECT_EQ(DayNumber(2024, 0, 0), -1);
  // Numbers start at 1 here, so -1 cannot be mistaken for a date.
  EXPECT_EQ(DayNumber(1, 0, 1), 1);
}

// Every day from 1 January of year 1 to the 23rd century maps to its date and
// back, and each follows the day before.
TEST(DateCalendarTest, DayNumbersAndDatesRoundTrip) {
  CalendarDate previous = DateFromDayNumber(1);
  ASSERT_EQ(previous.year, 1);
  for (int32_t n = 2; n < 810000; ++n) {
    const CalendarDate date = DateFromDayNumber(n);
    ASSERT_EQ(DayNumber(date.year, date.month, date.day), n) << date.year << "-" << date.month << "-" << date.day;
    const bool nextDay = date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
    const bool nextMonth = date.day == 1 && (date.month == previous.month + 1 || (date.month == 0 && previous.month == 11));
    // Day 577738 is 15 October 1582, which follows the 4th and so meets neither of the two
    // ordinary rules.
    const bool reform = n == 577738;
    ASSERT_TRUE(nextDay || nextMonth || reform) << n;
    previous = date;
  }
}

TEST(DateCalendarTest, WeekdaysAndDaysOfYear) {
  // Weekday 0 is Sunday. The last day of 1582 is number 355 because ten of its 365 days were
  // dropped.
  const struct {
    int32_t year, month, day, weekday, dayOfYear;
  } cases[] = {
      {1995, 0, 1, 0, 1}, {1904, 0, 1, 5, 1}, {2000, 0, 1, 6, 1}, {2000, 11, 31, 0, 366},
      {2024, 2, 7, 4, 67}, {1582, 11, 31, 5, 355}, {1, 0, 1, 6, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WeekdayOfDate(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(DayOfYear(c.year, c.month, c.day), c.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace kq
