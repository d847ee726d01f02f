/*
 * Expands a pattern into a heap work buffer and then copies the result to the caller. TimeSprintf
 * owns the buffer and lends it to an Output, which holds the write position and the cut-off.
 * FormatInto passes ordinary bytes through and hands the character after each '%' to
 * AppendConversion, which calls FormatInto again on the same Output for the composite conversions.
 * A bad conversion leaves its error text in the output rather than failing the call, and only a
 * '%' at the pattern's end stops formatting.
 */
#include "lang/DateTimeSprintf.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "lang/DateCalendar.h"
#include "lang/DateLocalNames.h"

namespace kq {
namespace {

constexpr size_t kWorkBufferSize = 1024;
constexpr const char* kErrorText = "Error in TimeSprintf() ";

// The text being built; everything past the last byte before the NUL is dropped.
class Output {
 public:
  explicit Output(char* buffer) : mBuffer(buffer) {}

  // Full at 1023 bytes, so the last byte stays free for the NUL that Append writes even when it
  // has dropped text.
  bool Full() const { return mLength >= kWorkBufferSize - 1; }
  size_t Length() const { return mLength; }

  void Append(const char* text) {
    for (; *text && !Full(); ++text) mBuffer[mLength++] = *text;
    mBuffer[mLength] = '\0';
  }

  void AppendNumber(const char* format, long value) {
    // Room for the longest 64-bit long: 19 digits, a sign and the NUL.
    char digits[24];
    std::snprintf(digits, sizeof digits, format, value);
    Append(digits);
  }

 private:
  char* mBuffer;
  size_t mLength = 0;
};

// Weeks begin on Sunday; days before the year's first Sunday are in week 0.
long WeekOfYear(const tm* time, bool weekBeginsOnMonday) {
  long day = DayOfYear(time->tm_year, time->tm_mon, time->tm_mday);
  const int32_t firstWeekday = WeekdayOfDate(time->tm_year, 0, 1);
  // Shifts the count so that the first Sunday becomes day 1. With 1 January on a Wednesday (3) the
  // shift is -4: the 5th gives 1, week 1, and the 4th gives 0, week 0.
  if (firstWeekday != 0) day += firstWeekday - 7;
  long week = day > 0 ? (day - 1) / 7 + 1 : 0;
  if (weekBeginsOnMonday && WeekdayOfDate(time->tm_year, time->tm_mon, time->tm_mday) == 0) --week;
  return week;
}

// The sign is written apart, so the padding and the remainder work on the magnitude: -5 gives
// "-05", and -123 without the century gives "-23".
void AppendYear(Output& out, long year, bool century) {
  if (year < 0) out.Append("-");
  const long magnitude = std::labs(year);
  out.AppendNumber("%02ld", century ? magnitude : magnitude % 100);
}

const char* TimeLocaleName() {
  // A null locale argument only asks for the current name and changes nothing.
  const char* name = std::setlocale(LC_TIME, nullptr);
  return name ? name : "C";
}

void FormatInto(Output& out, const char* pattern, const tm* time);

// Writes one conversion; false when the pattern has nothing after the '%'.
bool AppendConversion(Output& out, char conversion, const tm* time) {
  const int32_t weekday = WeekdayOfDate(time->tm_year, time->tm_mon, time->tm_mday);
  switch (conversion) {
    case '\0': out.Append(kErrorText); return false;
    case '%': out.Append("%"); break;
    case 'A': out.Append(LocalDayName(weekday, true)); break;
    case 'a': out.Append(LocalDayName(weekday, false)); break;
    // tm_mon counts from 0, the name lookup is given a month counted from 1.
    case 'B': out.Append(LocalMonthName(time->tm_mon + 1, true)); break;
    case 'b': out.Append(LocalMonthName(time->tm_mon + 1, false)); break;
    case 'H': out.AppendNumber("%02ld", time->tm_hour); break;
    case 'M': out.AppendNumber("%02ld", time->tm_min); break;
    case 'S': out.AppendNumber("%02ld", time->tm_sec); break;
    case 'd': out.AppendNumber("%02ld", time->tm_mday); break;
    case 'm': out.AppendNumber("%02ld", time->tm_mon + 1L); break;
    // The twelve-hour clock runs 12, 1, ... 11: midnight and noon are 12.
    case 'I': out.AppendNumber("%02ld", time->tm_hour % 12 == 0 ? 12L : time->tm_hour % 12L); break;
    case 'p': out.Append(time->tm_hour > 11 ? "PM" : "AM"); break;
    case 'j': out.AppendNumber("%ld", DayOfYear(time->tm_year, time->tm_mon, time->tm_mday)); break;
    case 'U': out.AppendNumber("%ld", WeekOfYear(time, false)); break;
    case 'W': out.AppendNumber("%ld", WeekOfYear(time, true)); break;
    case 'w': out.AppendNumber("%ld", weekday); break;
    case 'Y': AppendYear(out, time->tm_year, true); break;
    case 'y': AppendYear(out, time->tm_year, false); break;
    // The composite patterns hold only simple conversions, so the recursion goes one level deep.
    case 'X': FormatInto(out, "%H:%M:%S", time); break;
    case 'c': FormatInto(out, "%b %d %H:%M:%S %Y", time); break;
    case 'x': FormatInto(out, "%a, %b %d, %Y", time); break;
    case 'Z': out.Append(TimeLocaleName()); break;
    default: out.Append(kErrorText); break;
  }
  return true;
}

void FormatInto(Output& out, const char* pattern, const tm* time) {
  for (const char* p = pattern; *p && !out.Full(); ++p) {
    if (*p != '%') {
      // Bytes pass one at a time, so the cut at the buffer's end can split a multibyte character.
      const char ordinary[2] = {*p, '\0'};
      out.Append(ordinary);
    } else if (!AppendConversion(out, *++p, time)) {
      // p stands on the pattern's NUL here, and the loop's ++p would step past it.
      return;
    }
  }
}

}  // namespace

int32_t TimeSprintf(char* destination, size_t size, const char* pattern, const tm* time) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kWorkBufferSize]);
  if (!buffer) return -1;
  // An empty pattern never reaches Append, so the copy below needs this NUL.
  buffer[0] = '\0';
  Output out(buffer.get());
  FormatInto(out, pattern, time);
  // strncpy fills the rest of size with zeros, so all size bytes must be writable. With size 8,
  // "12:34:56" is copied without a NUL and 8 is returned; a ninth byte makes the result 0, though
  // the first 8 are still copied.
  std::strncpy(destination, buffer.get(), size);
  return out.Length() > size ? 0 : static_cast<int32_t>(out.Length());
}

}  // namespace kq
