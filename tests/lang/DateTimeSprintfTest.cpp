/*
 * Checks the text and the returned length of TimeSprintf against fixed calendar times. Most tests
 * build a time with TimeOf and pass it to Formatted, which writes into a 1024-byte buffer and
 * compares the returned length with the text. The last test calls TimeSprintf directly, because it
 * needs destinations that are too small or just large enough.
 */
#include "lang/DateTimeSprintf.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace kq {
namespace {

// tm_year takes the full year, not the years since 1900, while tm_mon counts from 0 as usual.
// tm_wday and tm_yday stay 0, so "Thursday" and day 67 (31 + 29 + 7) for 2024-03-07 have to be
// worked out from the date.
tm TimeOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  tm time{};
  time.tm_year = year;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

std::string Formatted(const char* pattern, const tm& time) {
  char text[1024];
  const int32_t length = TimeSprintf(text, sizeof text, pattern, &time);
  EXPECT_EQ(static_cast<size_t>(length), std::string(text).size()) << pattern;
  return text;
}

TEST(DateTimeSprintfTest, Conversions) {
  const tm thursday = TimeOf(2024, 3, 7, 9, 5, 7);
  const struct {
    const char* pattern;
    const char* text;
  } cases[] = {
      {"%%", "%"},         {"%H:%M:%S", "09:05:07"},    {"%d.%m.%Y", "07.03.2024"}, {"%y", "24"},
      {"%I %p", "09 AM"},  {"%j", "67"},                 {"%w", "4"},                {"%U %W", "9 9"},
      {"%A %a", "Thursday Thu"},                         {"%B %b", "March Mar"},     {"%X", "09:05:07"},
      {"%c", "Mar 07 09:05:07 2024"},                    {"%x", "Thu, Mar 07, 2024"},
      {"at %H", "at 09"},  {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted(c.pattern, thursday), c.text) << c.pattern;
}

TEST(DateTimeSprintfTest, HoursOnTheTwelveHourClock) {
  const struct {
    int hour;
    const char* text;
  } cases[] = {{0, "12 AM"}, {1, "01 AM"}, {11, "11 AM"}, {12, "12 PM"}, {13, "01 PM"}, {23, "11 PM"}};
  for (const auto& c : cases) EXPECT_EQ(Formatted("%I %p", TimeOf(2024, 3, 7, c.hour)), c.text) << c.hour;
}

// Weeks begin on Sunday (%U) or Monday (%W); the days before the first one are week 0.
TEST(DateTimeSprintfTest, WeeksOfTheYear) {
  const struct {
    tm time;
    const char* text;
  } cases[] = {
      {TimeOf(2024, 1, 1), "0 0"},  // a Monday
      {TimeOf(2024, 1, 7), "1 0"},  // the first Sunday
      {TimeOf(2024, 1, 8), "1 1"},
      {TimeOf(1995, 1, 1), "1 0"},  // a Sunday on 1 January
      {TimeOf(1995, 1, 2), "1 1"},
      {TimeOf(2024, 12, 31), "52 52"},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted("%U %W", c.time), c.text) << c.text;
}

// The short year is the remainder by 100 with the sign kept, so -1234 gives -34. Both forms pad to
// two digits only: 5 becomes "05", 812 stays "812".
TEST(DateTimeSprintfTest, YearsKeepTheirSign) {
  EXPECT_EQ(Formatted("%Y %y", TimeOf(812, 3, 5)), "812 12");
  EXPECT_EQ(Formatted("%Y %y", TimeOf(5, 3, 5)), "05 05");
  EXPECT_EQ(Formatted("%Y %y", TimeOf(-44, 3, 15)), "-44 -44");
  EXPECT_EQ(Formatted("%Y %y", TimeOf(-1234, 3, 15)), "-1234 -34");
}

TEST(DateTimeSprintfTest, UnknownConversionsAreMarkedAndFormattingGoesOn) {
  const tm time = TimeOf(2024, 3, 7, 9);
  EXPECT_EQ(Formatted("%q%H", time), "Error in TimeSprintf() 09");
  EXPECT_EQ(Formatted("%H%", time), "09Error in TimeSprintf() ");
}

TEST(DateTimeSprintfTest, ZoneIsTheTimeLocaleName) {
  EXPECT_EQ(Formatted("%Z", TimeOf(2024, 3, 7)), std::setlocale(LC_TIME, nullptr));
}

TEST(DateTimeSprintfTest, TextIsCutAt1023Bytes) {
  const std::string pattern(600, 'a');
  // The %c in the middle expands to 20 bytes, so the whole would be 1220. Below, 2100 percent
  // signs make 1050 pairs, also more than fit.
  const std::string doubled = pattern + "%c" + pattern;
  EXPECT_EQ(Formatted(doubled.c_str(), TimeOf(2024, 3, 7)).size(), 1023u);
  EXPECT_EQ(Formatted(std::string(2100, '%').c_str(), TimeOf(2024, 3, 7)), std::string(1023, '%'));
}

TEST(DateTimeSprintfTest, ADestinationTooSmallGetsWhatFitsAndNoLength) {
  const tm time = TimeOf(2024, 3, 7, 9, 5, 7);
  char text[8] = "xxxxxxx";
  // The four bytes are filled without a terminator, hence the comparison by length. "09:05" needs
  // six bytes with its terminator, so the next size fits exactly.
  EXPECT_EQ(TimeSprintf(text, 4, "%H:%M:%S", &time), 0);
  EXPECT_EQ(std::string(text, 4), "09:0");
  EXPECT_EQ(TimeSprintf(text, 6, "%H:%M", &time), 5);
  EXPECT_STREQ(text, "09:05");
}

}  // namespace
}  // namespace kq
