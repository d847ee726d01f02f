/*
 * Checks the date back end, which holds year, month, day, hour, minute and second as written and
 * carries them into range when a field is read. The same moment can be set and read as seconds
 * since the start of 1904, from which both directions have to agree. Derived fields, the local GMT
 * offset, parsing and formatting all build on the carried fields. Input that makes no date,
 * whether text or seconds, must leave the stored moment alone.
 */
#include "lang/DateImp.h"

#include <gtest/gtest.h>
#include <time.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "kernel/strings/TextEncodingCodes.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/ScopedTimeZone.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

struct Moment {
  int32_t year, month, day, hour, minute, second;
};

std::unique_ptr<DateImpUnix> DateAt(const Moment& m) {
  std::unique_ptr<DateImpUnix> date(NewDateImp());
  const int32_t values[] = {m.year, m.month, m.day, m.hour, m.minute, m.second};
  // The values go in raw, so out of range ones wait here until the first read. The constants have
  // to run from 0 to 5 in the order of Moment, as they also index the array.
  for (int32_t field = kDateYear; field <= kDateSecond; ++field) date->SetField(field, values[field]);
  return date;
}

void ExpectMoment(DateImp& date, const Moment& m, const std::string& context) {
  const int32_t values[] = {m.year, m.month, m.day, m.hour, m.minute, m.second};
  // The year is read first, so a carry that starts in the seconds must already have reached it
  // before any smaller field is asked for.
  for (int32_t field = kDateYear; field <= kDateSecond; ++field) {
    EXPECT_EQ(date.GetField(field), values[field]) << context << " field " << field;
  }
}

TEST(DateImpTest, NewDateHoldsTheLocalTimeAndItsOffset) {
  test::ScopedTimeZone india("Asia/Kolkata");
  const time_t now = time(nullptr);
  tm local;
  localtime_r(&now, &local);
  std::unique_ptr<DateImpUnix> date(NewDateImp());
  EXPECT_EQ(date->GMTOffset(), 5.5);
  // Allows for the year turning between the two readings of the clock.
  EXPECT_NEAR(date->GetField(kDateYear), local.tm_year + 1900, 1);
  EXPECT_GE(date->GetField(kDateMonth), 1);
  EXPECT_LE(date->GetField(kDateMonth), 12);
}

TEST(DateImpTest, TotalSecondsCountFrom1904) {
  // The sixth day of February 2040 at 06:28:16 is 2 to the power of 32 seconds, one more than an
  // unsigned 32-bit count can hold. Times before 1904 are negative, down to the first Gregorian
  // day.
  const struct {
    Moment moment;
    double seconds;
  } cases[] = {
      {{1904, 1, 1, 0, 0, 0}, 0},
      {{1904, 1, 2, 0, 0, 0}, 86400},
      {{2001, 1, 1, 0, 0, 0}, 3061152000.0},
      {{1903, 12, 31, 23, 59, 59}, -1},
      {{2040, 2, 6, 6, 28, 16}, 4294967296.0},
      {{1582, 10, 15, 0, 0, 0}, -10136448000.0},
  };
  for (const auto& c : cases) {
    const std::string context = std::to_string(c.seconds);
    EXPECT_EQ(DateAt(c.moment)->GetTotalSeconds(), c.seconds) << context;
    // The reverse direction starts from a date at the current time, so all six fields have to come
    // from the seconds.
    std::unique_ptr<DateImpUnix> date(NewDateImp());
    date->SetTotalSeconds(c.seconds);
    ExpectMoment(*date, c.moment, context);
  }
}

TEST(DateImpTest, SettingSecondsDropsFractionsAndKeepsNegativeTimesBeforeTheEpoch) {
  // Fractions are cut toward zero, so -0.5 is the epoch itself and not the second before it. Whole
  // negative counts step back exactly: -86401 is one second before 31 December 1903 begins.
  const struct {
    double seconds;
    Moment moment;
    double readBack;
  } cases[] = {
      {86399.75, {1904, 1, 1, 23, 59, 59}, 86399},
      {-86400, {1903, 12, 31, 0, 0, 0}, -86400},
      {-86401, {1903, 12, 30, 23, 59, 59}, -86401},
      {-0.5, {1904, 1, 1, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<DateImpUnix> date(NewDateImp());
    date->SetTotalSeconds(c.seconds);
    ExpectMoment(*date, c.moment, std::to_string(c.seconds));
    EXPECT_EQ(date->GetTotalSeconds(), c.readBack);
  }
}

TEST(DateImpTest, SecondsBeyondAnyCalendarLeaveTheDateAlone) {
  std::unique_ptr<DateImpUnix> date = DateAt({2024, 3, 7, 9, 5, 0});
  const double before = date->GetTotalSeconds();
  // Converting such values to an integer is undefined in C++, so they have to be refused before
  // any calendar arithmetic.
  for (double seconds : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
                         -1e300}) {
    date->SetTotalSeconds(seconds);
    EXPECT_EQ(date->GetTotalSeconds(), before) << seconds;
  }
}

TEST(DateImpTest, FieldsRollOverWhenRead) {
  // Carrying starts at the seconds. For 25:61:70, 70 seconds leave 10 and add a minute, 62 minutes
  // leave 2 and add an hour, and 26 hours leave 2 and add a day. Day 400 of January 2024 less that
  // year's 366 days is day 34 of 2025, which is 3 February.
  const struct {
    Moment set;
    Moment read;
  } cases[] = {
      {{2000, 2, 30, 0, 0, 0}, {2000, 3, 1, 0, 0, 0}},
      {{1900, 2, 29, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}},
      {{2023, 13, 1, 0, 0, 0}, {2024, 1, 1, 0, 0, 0}},
      {{2024, 0, 15, 0, 0, 0}, {2023, 12, 15, 0, 0, 0}},
      {{2024, 3, 0, 0, 0, 0}, {2024, 2, 29, 0, 0, 0}},
      {{2024, 1, -30, 0, 0, 0}, {2023, 12, 1, 0, 0, 0}},
      {{2024, 1, 400, 0, 0, 0}, {2025, 2, 3, 0, 0, 0}},
      // Seconds, minutes and hours carry as Python's datetime + timedelta does.
      {{2024, 1, 1, 25, 61, 70}, {2024, 1, 2, 2, 2, 10}},
      {{2024, 3, 7, 27, 0, 0}, {2024, 3, 8, 3, 0, 0}},
      {{2024, 3, 7, 23, 120, 0}, {2024, 3, 8, 1, 0, 0}},
      {{2024, 12, 31, 23, 59, 60}, {2025, 1, 1, 0, 0, 0}},
      {{2024, 1, 1, 0, 0, -1}, {2023, 12, 31, 23, 59, 59}},
      {{2024, 1, 1, 0, -1441, 0}, {2023, 12, 30, 23, 59, 0}},
      {{2024, 3, 1, -25, 0, 0}, {2024, 2, 28, 23, 0, 0}},
      {{2024, 2, 28, 48, 0, 0}, {2024, 3, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<DateImpUnix> date = DateAt(c.set);
    ExpectMoment(*date, c.read, std::to_string(c.set.year) + "-" + std::to_string(c.set.month) + "-" +
                                    std::to_string(c.set.day));
  }
}

TEST(DateImpTest, DerivedFields) {
  // Weeks begin on Sunday, and week 1 is the one holding 1 January, however short: in 2024 it ends
  // on Saturday the 6th. The last case is carried to 1 March before anything is derived from it.
  const struct {
    Moment moment;
    int32_t dayOfWeek, dayOfYear, weekOfYear;
  } cases[] = {
      {{1995, 1, 1, 0, 0, 0}, 1, 1, 1},  {{1995, 1, 7, 0, 0, 0}, 7, 7, 1},   {{1995, 1, 8, 0, 0, 0}, 1, 8, 2},
      {{2024, 1, 6, 0, 0, 0}, 7, 6, 1},  {{2024, 1, 7, 0, 0, 0}, 1, 7, 2},   {{2024, 12, 31, 0, 0, 0}, 3, 366, 53},
      {{2000, 2, 30, 0, 0, 0}, 4, 61, 10},
  };
  for (const auto& c : cases) {
    std::unique_ptr<DateImpUnix> date = DateAt(c.moment);
    const std::string context = std::to_string(c.moment.year) + "-" + std::to_string(c.moment.day);
    EXPECT_EQ(date->GetField(kDateDayOfWeek), c.dayOfWeek) << context;
    EXPECT_EQ(date->GetField(kDateDayOfYear), c.dayOfYear) << context;
    EXPECT_EQ(date->GetField(kDateWeekOfYear), c.weekOfYear) << context;
  }
}

TEST(DateImpTest, UnknownFieldIndexesAreReported) {
  std::unique_ptr<DateImpUnix> date = DateAt({2024, 3, 7, 9, 5, 0});
  // One index lies past the known fields and one below them. Each call makes a report; the write
  // stores nothing and the read gives 0.
  date->SetField(9, 1);
  EXPECT_EQ(date->GetField(-1), 0);
  ASSERT_EQ(test::Asserts().reports.size(), 2u);
  for (const test::AssertReport& report : test::Asserts().reports) {
    EXPECT_EQ(report.sourcePath, "../Universal/DateImp/DateImpUnix");
  }
  EXPECT_EQ(date->GetTotalSeconds(), DateAt({2024, 3, 7, 9, 5, 0})->GetTotalSeconds());
}

TEST(DateImpTest, ParseTriesThePatternsInOrder) {
  // Numeric dates put the month first whatever the separator, so 7.3.2024 is 3 July. Of the
  // two-digit years, 24 means 2024 and 69 means 1969. A day that the month lacks still parses and
  // rolls over, as 2/30 does.
  const struct {
    const char* text;
    Moment moment;
  } cases[] = {
      {"3/7/2024", {2024, 3, 7, 0, 0, 0}},       {"3/7/24", {2024, 3, 7, 0, 0, 0}},
      {"12-25-1999", {1999, 12, 25, 0, 0, 0}},   {"7.3.2024", {2024, 7, 3, 0, 0, 0}},
      {"7Mar2024", {2024, 3, 7, 0, 0, 0}},       {"7 Mar 24", {2024, 3, 7, 0, 0, 0}},
      {"Mar 7, 24", {2024, 3, 7, 0, 0, 0}},      {"Mar 7 2024", {2024, 3, 7, 0, 0, 0}},
      {"Thu, Mar 7, 2024", {2024, 3, 7, 0, 0, 0}}, {"Thu Mar 7 2024", {2024, 3, 7, 0, 0, 0}},
      {"2/30/2024", {2024, 3, 1, 0, 0, 0}},      {"3/7/69", {1969, 3, 7, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The time starts at 09:05:07 so that the zeros expected afterwards prove that parsing clears
    // it.
    std::unique_ptr<DateImpUnix> date = DateAt({2001, 1, 1, 9, 5, 7});
    OwnedString text(MakeString(c.text));
    EXPECT_TRUE(date->Parse(text.s)) << c.text;
    ExpectMoment(*date, c.moment, c.text);
  }
}

// The hour set past its range carries into the day, and the fields then say
// what TotalSeconds counts.
TEST(DateImpTest, TheEverydayHourPlusOneCarriesIntoTheNextDay) {
  std::unique_ptr<DateImpUnix> date = DateAt({2024, 12, 31, 23, 30, 0});
  const double before = date->GetTotalSeconds();
  date->SetField(kDateHour, date->GetField(kDateHour) + 1);
  ExpectMoment(*date, {2025, 1, 1, 0, 30, 0}, "23:30 plus an hour");
  // The carry changes the fields but not the count: hour 24 of the old year and hour 0 of the new
  // one are the same second.
  EXPECT_EQ(date->GetTotalSeconds(), before + 3600);
}

// The offset in effect at the date's own moment, as Python's
// datetime(...).replace(tzinfo=ZoneInfo(zone)).utcoffset() gives it.
TEST(DateImpTest, OffsetIsTheLocalZonesAtTheDatesOwnMoment) {
  // 03:30 on 31 March 2024 lies just after Berlin's clocks went from 02:00 to 03:00. The cases in
  // 2050 lie beyond the range of a signed 32-bit count of seconds from 1970.
  const struct {
    const char* zone;
    Moment moment;
    double hours;
  } cases[] = {
      {"Europe/Berlin", {2024, 7, 15, 12, 0, 0}, 2},   {"Europe/Berlin", {2024, 12, 16, 12, 0, 0}, 1},
      {"Europe/Berlin", {2024, 3, 31, 3, 30, 0}, 2},   {"Europe/Berlin", {1985, 1, 1, 12, 0, 0}, 1},
      {"Europe/Berlin", {2050, 7, 1, 12, 0, 0}, 2},    {"Europe/Berlin", {1942, 9, 1, 12, 0, 0}, 2},
      {"Asia/Kolkata", {2024, 7, 15, 12, 0, 0}, 5.5},  {"Asia/Kolkata", {2050, 7, 1, 12, 0, 0}, 5.5},
      {"Asia/Kolkata", {1942, 9, 1, 12, 0, 0}, 6.5},
  };
  for (const auto& c : cases) {
    // The zone must be set before DateAt runs and stay until the offset has been read.
    test::ScopedTimeZone inZone(c.zone);
    EXPECT_EQ(DateAt(c.moment)->GMTOffset(), c.hours) << c.zone << " " << c.moment.year << "-" << c.moment.month;
  }
}

TEST(DateImpTest, TextThatIsNoDateLeavesTheDateAlone) {
  // Year-first text matches none of the patterns. Month 13 with day 45 is refused outright,
  // although 2/30/2024 parses and rolls over.
  for (const char* text : {"", "hello", "2024-02-30", "13/45/2024"}) {
    std::unique_ptr<DateImpUnix> date = DateAt({2001, 1, 1, 9, 5, 7});
    OwnedString s(MakeString(text));
    EXPECT_FALSE(date->Parse(s.s)) << text;
    ExpectMoment(*date, {2001, 1, 1, 9, 5, 7}, text);
  }
}

TEST(DateImpTest, FormatsAreTextInTheSystemEncoding) {
  // Hour 0 and hour 12 are both written as 12, with AM and PM. The year is not padded here, so 812
  // stays three digits, unlike in the SQL form.
  const struct {
    Moment moment;
    int32_t format;
    const char* text;
  } cases[] = {
      {{2024, 3, 7, 0, 5, 0}, kDateShortTime, "12:05 AM"},
      {{2024, 3, 7, 0, 0, 0}, kDateShortTime, "12:00 AM"},
      {{2024, 3, 7, 11, 59, 0}, kDateShortTime, "11:59 AM"},
      {{2024, 3, 7, 23, 59, 0}, kDateShortTime, "11:59 PM"},
      {{2024, 3, 7, 13, 5, 0}, kDateShortTime, "01:05 PM"},
      {{2024, 3, 7, 12, 0, 0}, kDateShortTime, "12:00 PM"},
      {{2024, 3, 7, 13, 5, 9}, kDateLongTime, "01:05:09 PM"},
      {{2024, 3, 7, 13, 5, 9}, kDateShortDate, "03/07/2024"},
      {{812, 3, 5, 0, 0, 0}, kDateShortDate, "03/05/812"},
      {{1995, 1, 1, 0, 0, 0}, kDateLongDate, "Sunday, January 01, 1995"},
      {{2024, 3, 7, 0, 0, 0}, kDateAbbreviatedDate, "Thu, Mar 07, 2024"},
  };
  for (const auto& c : cases) {
    // DateAt's temporary lives until the end of this statement, so the text has to stand on its
    // own afterwards.
    OwnedString text(DateAt(c.moment)->Format(c.format));
    EXPECT_EQ(BytesOf(text.s), c.text);
    EXPECT_EQ(StringEncoding(text.s), kEncodingUTF8) << c.text;
  }
  // An unknown format gives a nil string instead of an empty one.
  OwnedString none(DateAt({2024, 3, 7, 0, 0, 0})->Format(5));
  EXPECT_EQ(none.s, nullptr);
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// Days far outside a month carry into months and years without stepping
// through every month, with the results of stepping.
TEST(DateImpNormalize, FarDaysAndYears) {
  // 400 Gregorian years have 146097 days, so three such spans and 10 days lead from 2000 to 10
  // January 3200. Before the reform 400 years have 146100 days, which takes year 1000 to 1400. In
  // the last case month 14 would reach into year INT32_MAX, and the date stays at the final day of
  // the year before.
  const struct {
    int32_t year, month, day;
    int32_t wantYear, wantMonth, wantDay;
  } cases[] = {
      {2000, 1, 146097 * 3 + 10, 3200, 1, 10},
      {2000, 1, INT32_MAX, 5881610, 7, 10},
      {2000, 3, -146097, 1600, 2, 29},
      {2000, 3, 0, 2000, 2, 29},
      {1000, 1, 146100 + 31, 1400, 1, 31},
      {INT32_MAX - 1, 14, 1, INT32_MAX - 1, 12, 31},
  };
  for (const auto& c : cases) {
    // Only the date is replaced. The time stays that of the clock, which is in range and so adds
    // no day of its own.
    std::unique_ptr<DateImpUnix> date(NewDateImp());
    date->SetField(kDateYear, c.year);
    date->SetField(kDateMonth, c.month);
    date->SetField(kDateDay, c.day);
    EXPECT_EQ(date->GetField(kDateYear), c.wantYear) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(date->GetField(kDateMonth), c.wantMonth) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(date->GetField(kDateDay), c.wantDay) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace kq
