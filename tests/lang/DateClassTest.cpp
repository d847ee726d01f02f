/*
 * Drives Date objects through their getters, setters and text conversions. Written fields are
 * stored as they are and carried into range at the next read, from which the derived fields, total
 * seconds and SQL texts are taken. The GMT offset belongs to the moment the date holds, and
 * setting a new one shifts the wall clock by the difference. Malformed SQL text raises an
 * exception that the fixture records and a test takes back out, while a date without a back end
 * reads as empty.
 */
#include "lang/Date.h"

#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "lang/ArrayTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/ScopedTimeZone.h"

namespace kq::test {
namespace {

RuntimeObjectHeader* HeaderOf(DateObject* date) { return reinterpret_cast<RuntimeObjectHeader*>(date); }

// Releases its reference at the end of the scope.
struct OwnedDate {
  // Takes over a reference the caller already holds, without locking again; with no argument it
  // makes a new date.
  DateObject* d;
  explicit OwnedDate(DateObject* taken = NewDate()) : d(taken) {}
  OwnedDate(const OwnedDate&) = delete;
  OwnedDate& operator=(const OwnedDate&) = delete;
  ~OwnedDate() { RuntimeUnlockObject(HeaderOf(d)); }
};

struct Moment {
  int32_t year, month, day, hour, minute, second;
};

void SetMoment(DateObject* date, const Moment& m) {
  const int32_t values[] = {m.year, m.month, m.day, m.hour, m.minute, m.second};
  // The field constants index the array, so they must run from 0 to 5 in the order of Moment.
  // Nothing is read between the writes, so a half-set date cannot roll over: a day of 31 may wait
  // next to a month that is still to be replaced.
  for (int32_t field = kDateYear; field <= kDateSecond; ++field) dateFieldSetter(date, field, values[field]);
}

std::string SQLDateTimeOf(DateObject* date) {
  // The getter hands over a reference, which OwnedString releases after the bytes are copied out.
  OwnedString text(dateSQLDateTimeGetter(date, 0));
  return BytesOf(text.s);
}

class DateClass : public ArrayFixture {};

TEST_F(DateClass, DefinitionDescribesTheObject) {
  ObjectDefinition* definition = DateClassDefinition();
  EXPECT_EQ(BytesOf(definition->className), "Date");
  EXPECT_EQ(definition->objectSize, 28u);
  EXPECT_EQ(definition->initializer.toc, reinterpret_cast<void*>(&AutoInitDate));
  EXPECT_EQ(definition->finalizer.toc, reinterpret_cast<void*>(&DateFinalizer));
}

TEST_F(DateClass, NewDateReadsAsTheLocalTimeWithItsOffset) {
  // The zone has to be in place before localtime_r runs and before either date is made.
  test::ScopedTimeZone india("Asia/Kolkata");
  const time_t now = time(nullptr);
  tm local;
  localtime_r(&now, &local);
  OwnedDate before;
  // The tm structure counts years from 1900 and months from 0, whereas Date takes the full year
  // and months from 1.
  SetMoment(before.d, {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                       local.tm_sec});
  OwnedDate date;
  const double elapsed = dateTotalSecondsGetter(date.d, 0) - dateTotalSecondsGetter(before.d, 0);
  EXPECT_GE(elapsed, 0);
  // The clock may tick on between the call to time and the creation of the date, so a small gap is
  // allowed.
  EXPECT_LE(elapsed, 2);
  EXPECT_EQ(dateGMTOffsetGetter(date.d, 0), 5.5);
}

// A date made today and set to another moment converts to GMT by the offset
// in effect then, with its fraction: Python's
// datetime(...).replace(tzinfo=ZoneInfo(zone)).astimezone(timezone.utc).
TEST_F(DateClass, GMTIsReachedByTheOffsetInEffectAtTheDatesMoment) {
  // Noon in Berlin on 15 July at offset 2 is 10:00 GMT. Kolkata's 03:30 on 31 March less 5:30
  // falls at 22:00 on the day before.
  const struct {
    const char* zone;
    Moment local;
    double offset;
    const char* gmt;
  } cases[] = {
      {"Europe/Berlin", {2024, 7, 15, 12, 0, 0}, 2, "2024-07-15 10:00:00"},
      {"Europe/Berlin", {2024, 12, 16, 12, 0, 0}, 1, "2024-12-16 11:00:00"},
      {"Europe/Berlin", {2050, 7, 1, 12, 0, 0}, 2, "2050-07-01 10:00:00"},
      {"Asia/Kolkata", {2024, 12, 16, 12, 0, 0}, 5.5, "2024-12-16 06:30:00"},
      {"Asia/Kolkata", {2024, 3, 31, 3, 30, 0}, 5.5, "2024-03-30 22:00:00"},
      {"Asia/Kolkata", {1942, 9, 1, 12, 0, 0}, 6.5, "1942-09-01 05:30:00"},
  };
  for (const auto& c : cases) {
    test::ScopedTimeZone inZone(c.zone);
    OwnedDate date;
    SetMoment(date.d, c.local);
    // The offset is read before it is replaced. Going to 0 then subtracts it from the wall clock,
    // which turns the date into GMT.
    EXPECT_EQ(dateGMTOffsetGetter(date.d, 0), c.offset) << c.zone << " " << c.gmt;
    dateGMTOffsetSetter(date.d, 0, 0);
    EXPECT_EQ(SQLDateTimeOf(date.d), c.gmt) << c.zone;
    EXPECT_EQ(dateGMTOffsetGetter(date.d, 0), 0) << c.zone << " " << c.gmt;
  }
}

TEST_F(DateClass, FieldsOutOfRangeRollOverAtTheNextRead) {
  // Day 30 of February is one past the end in leap year 2000 and two past it in 1999, hence 1 and
  // 2 March. Day 0 is the last day of the month before.
  const struct {
    Moment set;
    const char* read;
  } cases[] = {
      {{2000, 2, 30, 0, 0, 0}, "2000-03-01 00:00:00"},
      {{1999, 2, 30, 0, 0, 0}, "1999-03-02 00:00:00"},
      {{2023, 13, 1, 0, 0, 0}, "2024-01-01 00:00:00"},
      {{2024, 3, 0, 0, 0, 0}, "2024-02-29 00:00:00"},
  };
  for (const auto& c : cases) {
    OwnedDate date;
    SetMoment(date.d, c.set);
    EXPECT_EQ(SQLDateTimeOf(date.d), c.read);
  }
  OwnedDate date;
  SetMoment(date.d, {2000, 2, 30, 0, 0, 0});
  // The day is read first, so this one read must carry the month along as well; the month getter
  // then finds 3.
  EXPECT_EQ(dateFieldGetter(date.d, kDateDay), 1);
  EXPECT_EQ(dateFieldGetter(date.d, kDateMonth), 3);
}

TEST_F(DateClass, DerivedFieldsAndTextFormsFollowTheirIndex) {
  OwnedDate date;
  SetMoment(date.d, {1995, 1, 1, 13, 5, 9});
  // 1 January 1995 was a Sunday, and weekdays count from 1 here.
  EXPECT_EQ(dateFieldGetter(date.d, kDateDayOfWeek), 1);
  EXPECT_EQ(dateFieldGetter(date.d, kDateDayOfYear), 1);
  EXPECT_EQ(dateFieldGetter(date.d, kDateWeekOfYear), 1);
  OwnedString shortTime(dateStringGetter(date.d, kDateShortTime));
  OwnedString longTime(dateStringGetter(date.d, kDateLongTime));
  EXPECT_EQ(BytesOf(shortTime.s), "01:05 PM");
  EXPECT_EQ(BytesOf(longTime.s), "01:05:09 PM");
}

// As Python's strftime("%I:%M %p"): the hour after midnight is 12 AM.
TEST_F(DateClass, ShortTimeOfTheHourAfterMidnightAndNoonIsTwelve) {
  // The last case sets 23:65, which carries to 00:05 of the next day before it is written as text.
  const struct {
    Moment moment;
    const char* text;
  } cases[] = {
      {{2024, 3, 7, 0, 5, 0}, "12:05 AM"},
      {{2024, 3, 7, 12, 0, 0}, "12:00 PM"},
      {{2024, 3, 7, 23, 65, 0}, "12:05 AM"},
  };
  for (const auto& c : cases) {
    OwnedDate date;
    SetMoment(date.d, c.moment);
    OwnedString text(dateStringGetter(date.d, kDateShortTime));
    EXPECT_EQ(BytesOf(text.s), c.text);
  }
}

TEST_F(DateClass, TotalSecondsSetsEveryField) {
  OwnedDate date;
  // 3061152000 seconds lead from the start of 1904 to the start of 2001. The rest is a quarter
  // second short of midnight and must not round up: the fraction is dropped and reads back as
  // 86399.
  dateTotalSecondsSetter(date.d, 0, 3061152000.0 + 86399.75);
  EXPECT_EQ(SQLDateTimeOf(date.d), "2001-01-01 23:59:59");
  EXPECT_EQ(dateTotalSecondsGetter(date.d, 0), 3061152000.0 + 86399);
}

TEST_F(DateClass, RaisingTheOffsetMovesTheWallClock) {
  // Going from offset 1 to 3 adds two hours, so 23:30 on 28 February 2024 becomes 01:30 on the
  // 29th. From 0 to -5.5, 00:15 on New Year's Day goes back to 18:45 in the old year.
  const struct {
    Moment set;
    double from, to;
    const char* read;
  } cases[] = {
      {{2024, 3, 7, 9, 5, 0}, 1, 3, "2024-03-07 11:05:00"},
      {{2024, 2, 28, 23, 30, 0}, 1, 3, "2024-02-29 01:30:00"},
      {{2024, 1, 1, 0, 15, 0}, 0, -5.5, "2023-12-31 18:45:00"},
  };
  for (const auto& c : cases) {
    OwnedDate date;
    // The starting offset goes in before the fields, since setting it afterwards would move the
    // clock away from the moment of the case. It has to survive the field writes.
    dateGMTOffsetSetter(date.d, 0, c.from);
    SetMoment(date.d, c.set);
    dateGMTOffsetSetter(date.d, 0, c.to);
    EXPECT_EQ(SQLDateTimeOf(date.d), c.read);
    EXPECT_EQ(dateGMTOffsetGetter(date.d, 0), c.to);
  }
}

TEST_F(DateClass, CompareOrdersByTotalSecondsWithNilFirst) {
  OwnedDate early;
  OwnedDate late;
  OwnedDate same;
  SetMoment(early.d, {2024, 3, 7, 9, 5, 0});
  SetMoment(late.d, {2024, 3, 7, 9, 5, 1});
  // Hour 33 on 6 March carries to 09:05 on the 7th, the same moment as early, so the comparison
  // must not look at the raw fields.
  SetMoment(same.d, {2024, 3, 6, 33, 5, 0});
  EXPECT_EQ(DateCompare(early.d, late.d), -1);
  EXPECT_EQ(DateCompare(late.d, early.d), 1);
  EXPECT_EQ(DateCompare(early.d, same.d), 0);
  EXPECT_EQ(DateCompare(nullptr, early.d), -1);
  EXPECT_EQ(DateCompare(early.d, nullptr), 1);
  EXPECT_EQ(DateCompare(nullptr, nullptr), 0);
}

TEST_F(DateClass, ParseDateReplacesTheOutputOnlyOnSuccess) {
  // The output is both read and written: a successful parse stores a new date there and releases
  // the one it replaces, so it has to start out null.
  DateObject* output = nullptr;
  OwnedString text(MakeString("3/7/2024"));
  ASSERT_TRUE(parseDate(text.s, &output));
  OwnedDate first(output);
  EXPECT_EQ(SQLDateTimeOf(output), "2024-03-07 00:00:00");

  OwnedString other(MakeString("Mar 8, 24"));
  // first already owns the reference that output points to. The second parse releases one, so
  // without this extra lock the date would be gone while first still uses it.
  RuntimeLockObject(HeaderOf(output));
  ASSERT_TRUE(parseDate(other.s, &output));
  OwnedDate second(output);
  EXPECT_EQ(first.d->header.refCount, 1) << "the replaced date is released";
  EXPECT_EQ(SQLDateTimeOf(output), "2024-03-08 00:00:00");

  for (const char* bad : {"no date", ""}) {
    OwnedString badText(MakeString(bad));
    EXPECT_FALSE(parseDate(badText.s, &output)) << bad;
    // A failed parse leaves the same object in place with its single reference, neither released
    // nor locked again.
    EXPECT_EQ(output, second.d);
    EXPECT_EQ(second.d->header.refCount, 1);
  }
}

TEST_F(DateClass, SQLFormsPadEveryField) {
  OwnedDate date;
  // Years are padded to four digits, so 812 becomes 0812, while a five-digit year is written in
  // full.
  SetMoment(date.d, {812, 3, 5, 9, 5, 7});
  OwnedString day(dateSQLDateGetter(date.d, 0));
  EXPECT_EQ(BytesOf(day.s), "0812-03-05");
  EXPECT_EQ(SQLDateTimeOf(date.d), "0812-03-05 09:05:07");
  SetMoment(date.d, {12345, 12, 31, 23, 59, 59});
  EXPECT_EQ(SQLDateTimeOf(date.d), "12345-12-31 23:59:59");
}

TEST_F(DateClass, SQLDateTakesTheDayFromTheFirstTwoCharacters) {
  OwnedDate date;
  SetMoment(date.d, {1990, 1, 1, 9, 5, 7});
  // What follows the two characters of the day is ignored, and the time fields keep their old
  // values.
  OwnedString text(MakeString("2024-03-07xyz"));
  dateSQLDateSetter(date.d, 0, text.s);
  EXPECT_EQ(SQLDateTimeOf(date.d), "2024-03-07 09:05:07");
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(DateClass, MalformedSQLTextRaisesAndKeepsTheDate) {
  OwnedDate date;
  SetMoment(date.d, {1990, 1, 2, 3, 4, 5});
  // Two parts, four parts and no text at all: the date needs exactly three parts.
  for (const char* bad : {"2024-03", "2024-03-07-01", ""}) {
    OwnedString text(MakeString(bad));
    dateSQLDateSetter(date.d, 0, text.s);
    EXPECT_EQ(TakeRaised(), Raised{"UnsupportedFormatException"}) << bad;
  }
  // In turn these lack the time, the seconds and the day, and the last one has a T where the space
  // belongs.
  for (const char* bad : {"2024-03-07", "2024-03-07 09:05", "2024-03 09:05:07", "2024-03-07T09:05:07"}) {
    OwnedString text(MakeString(bad));
    dateSQLDateTimeSetter(date.d, 0, text.s);
    EXPECT_EQ(TakeRaised(), Raised{"UnsupportedFormatException"}) << bad;
  }
  // One check at the end covers all the failed writes, since a field stored by any of them would
  // show here.
  EXPECT_EQ(SQLDateTimeOf(date.d), "1990-01-02 03:04:05");
}

// Every year from -9999 to 9999, year 0 among them, on leap days where the
// year may have one and on other days elsewhere.
TEST_F(DateClass, SQLTextOfEveryYearReadsBackAsTheSameDate) {
  OwnedDate written;
  OwnedDate read;
  for (int32_t year = -9999; year <= 9999; ++year) {
    // The remainder of a negative year is zero or negative, so the test against 0 holds before
    // year 1 too. A year such as 1900 is only a candidate: its 29 February is read as 1 March, and
    // the text says so.
    const bool leapCandidate = year % 4 == 0;
    // Adding 10000 keeps the remainder from going negative. Year -9999 gives 1 + 1 % 12, so month
    // 2, and likewise day 2.
    const int32_t month = leapCandidate ? 2 : 1 + (year + 10000) % 12;
    const int32_t day = leapCandidate ? 29 : 1 + (year + 10000) % 28;
    SetMoment(written.d, {year, month, day, 13, 14, 15});
    // Starts from other values in every field, so a setter that stored nothing would be noticed.
    SetMoment(read.d, {1990, 1, 2, 3, 4, 5});
    OwnedString dateTime(dateSQLDateTimeGetter(written.d, 0));
    dateSQLDateTimeSetter(read.d, 0, dateTime.s);
    ASSERT_EQ(SQLDateTimeOf(read.d), BytesOf(dateTime.s)) << year;

    // The date setter leaves the time alone, so the time is set to that of written beforehand; the
    // full texts can then be compared.
    SetMoment(read.d, {1990, 1, 2, 13, 14, 15});
    OwnedString date(dateSQLDateGetter(written.d, 0));
    dateSQLDateSetter(read.d, 0, date.s);
    ASSERT_EQ(SQLDateTimeOf(read.d), BytesOf(dateTime.s)) << year;
    ASSERT_TRUE(TakeRaised().empty()) << year;
  }
}

TEST_F(DateClass, SQLDateWithASignedYearSetsTheYearBeforeOne) {
  OwnedDate date;
  // The first hyphen is the sign of the year and the later ones separate the parts. A sign alone,
  // a doubled sign and a signed text without a day are refused below.
  OwnedString text(MakeString("-0005-03-05"));
  dateSQLDateSetter(date.d, 0, text.s);
  EXPECT_TRUE(TakeRaised().empty());
  EXPECT_EQ(dateFieldGetter(date.d, kDateYear), -5);
  EXPECT_EQ(dateFieldGetter(date.d, kDateMonth), 3);
  EXPECT_EQ(dateFieldGetter(date.d, kDateDay), 5);
  for (const char* bad : {"-", "--0005-03-05", "-0005-03"}) {
    OwnedString badText(MakeString(bad));
    dateSQLDateSetter(date.d, 0, badText.s);
    EXPECT_EQ(TakeRaised(), Raised{"UnsupportedFormatException"}) << bad;
  }
}

// The fields are stored as written and carry when read, as Python's
// datetime(2024, 3, 1) + timedelta(hours=25, minutes=5, seconds=7).
TEST_F(DateClass, SQLDateTimeStoresTheFieldsAsWrittenAndTheyCarry) {
  OwnedDate date;
  // 30 February 2024 is 1 March, and hour 25 adds one more day, which gives 2 March at 01:05:07.
  OwnedString text(MakeString("2024-02-30 25:05:07"));
  dateSQLDateTimeSetter(date.d, 0, text.s);
  EXPECT_EQ(SQLDateTimeOf(date.d), "2024-03-02 01:05:07");
  EXPECT_TRUE(TakeRaised().empty());
}

TEST_F(DateClass, SQLHelpersOfTheDatabaseAndVariantLayers) {
  OwnedString text(MakeString("0812-03-05 09:05:07"));
  OwnedDate parsed(SQLDateTimeToDate(text.s));
  ASSERT_NE(parsed.d, nullptr);
  OwnedString back(DateToSQLDateTime(parsed.d));
  EXPECT_EQ(BytesOf(back.s), "0812-03-05 09:05:07");

  OwnedString bad(MakeString("0812-03-05"));
  EXPECT_EQ(SQLDateTimeToDate(bad.s), nullptr);
  EXPECT_EQ(TakeRaised(), Raised{"UnsupportedFormatException"});

  // A nil date is reported as an assertion and gives a nil string, unlike bad text, which raises
  // an exception.
  EXPECT_EQ(DateToSQLDateTime(nullptr), nullptr);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/DateCommon");
  EXPECT_EQ(Asserts().reports[0].condition, "date");
}

TEST_F(DateClass, NewDateFromFieldsKeepsTodayUnlessTheDateIsComplete) {
  OwnedDate full(NewDateFromFields(2024, 3, 7, 9, 5, 7));
  EXPECT_EQ(SQLDateTimeOf(full.d), "2024-03-07 09:05:07");
  OwnedDate today;
  // Month 0 makes the date incomplete, so year and day are dropped with it and only the time is
  // taken over.
  OwnedDate timeOnly(NewDateFromFields(2024, 0, 7, 9, 5, 7));
  OwnedString todayText(dateSQLDateGetter(today.d, 0));
  EXPECT_EQ(SQLDateTimeOf(timeOnly.d), BytesOf(todayText.s) + " 09:05:07");
}

TEST_F(DateClass, NilDatesAndMissingBackEndsReadEmptyAndIgnoreWrites) {
  // Value initialization leaves the back end pointer null. The text is malformed on purpose: a
  // setter that parsed it before looking for a back end would raise.
  DateObject bare{};
  OwnedString text(MakeString("2024-03"));
  for (DateObject* date : {static_cast<DateObject*>(nullptr), &bare}) {
    dateFieldSetter(date, kDateYear, 2000);
    dateTotalSecondsSetter(date, 0, 1);
    dateGMTOffsetSetter(date, 0, 2);
    dateSQLDateSetter(date, 0, text.s);
    dateSQLDateTimeSetter(date, 0, text.s);
    EXPECT_EQ(dateFieldGetter(date, kDateYear), 0);
    EXPECT_EQ(dateTotalSecondsGetter(date, 0), 0.0);
    EXPECT_EQ(dateGMTOffsetGetter(date, 0), 0.0);
    EXPECT_EQ(dateStringGetter(date, kDateLongDate), nullptr);
    EXPECT_EQ(dateSQLDateGetter(date, 0), nullptr);
    EXPECT_EQ(dateSQLDateTimeGetter(date, 0), nullptr);
  }
  EXPECT_TRUE(TakeRaised().empty());
  // The finalizer must cope with a back end that was never made, and the initializer with a nil
  // object.
  DateFinalizer(&bare);
  AutoInitDate(nullptr);
}

}  // namespace
}  // namespace kq::test
