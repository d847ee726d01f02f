/*
 * Reads an ISO 8601 date with an optional time and offset by moving one cursor forward through the
 * text. ReadISODateTime takes the date, then hands the same Reader to ReadTime and ReadOffset, so
 * they must run in that order. A failed step does not rewind, and the whole read then fails.
 */
#include "lang/DateISOText.h"

#include "lang/DateCalendar.h"

namespace kq {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : mText(text) {}
  bool AtEnd() const { return mAt == mText.size(); }
  bool Take(char c) {
    if (AtEnd() || mText[mAt] != c) return false;
    ++mAt;
    return true;
  }
  bool TakeOneOf(const char* set, char* taken) {
    if (AtEnd()) return false;
    for (const char* p = set; *p; ++p) {
      if (mText[mAt] == *p) {
        *taken = *p;
        ++mAt;
        return true;
      }
    }
    return false;
  }
  // Exactly the number of digits given.
  bool Digits(int count, int32_t* value) {
    int32_t result = 0;
    for (int i = 0; i < count; ++i) {
      if (AtEnd() || mText[mAt] < '0' || mText[mAt] > '9') return false;
      result = result * 10 + (mText[mAt++] - '0');
    }
    *value = result;
    return true;
  }
  // One or more digits, their value unused.
  bool SkipDigits() {
    const size_t start = mAt;
    while (!AtEnd() && mText[mAt] >= '0' && mText[mAt] <= '9') ++mAt;
    return mAt > start;
  }

 private:
  // A view, not a copy: the text must outlive the reader.
  std::string_view mText;
  size_t mAt = 0;
};

bool ReadTime(Reader& reader, ISODateTime* result) {
  if (!reader.Digits(2, &result->hour) || !reader.Take(':') || !reader.Digits(2, &result->minute)) return false;
  if (reader.Take(':')) {
    if (!reader.Digits(2, &result->second)) return false;
    char mark = 0;
    if (reader.TakeOneOf(".,", &mark) && !reader.SkipDigits()) return false;
  }
  return result->hour <= 23 && result->minute <= 59 && result->second <= 59;
}

bool ReadOffset(Reader& reader, ISODateTime* result) {
  if (reader.Take('Z')) {
    result->hasOffset = true;
    return true;
  }
  char sign = 0;
  // No sign is no error: the time then has no offset, and any other leftover text fails the
  // caller's end check.
  if (!reader.TakeOneOf("+-", &sign)) return true;
  int32_t hours = 0, minutes = 0;
  if (!reader.Digits(2, &hours)) return false;
  if (reader.Take(':') && !reader.Digits(2, &minutes)) return false;
  if (hours > 23 || minutes > 59) return false;
  result->hasOffset = true;
  // The sign covers the minutes as well: -05:30 gives -1 * (5 * 60 + 30) = -330.
  result->offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
  return true;
}

}  // namespace

bool ReadISODateTime(std::string_view text, ISODateTime* result) {
  ISODateTime read{};
  Reader reader(text);
  if (!reader.Digits(4, &read.year) || !reader.Take('-') || !reader.Digits(2, &read.month) || !reader.Take('-') ||
      !reader.Digits(2, &read.day)) {
    return false;
  }
  // The month is checked before DaysInMonth, which counts months from 0; 2023-02-29 asks it for
  // month 1 and fails on 29 > 28.
  if (read.year < 1 || read.month < 1 || read.month > 12 || read.day < 1 ||
      read.day > DaysInMonth(read.year, read.month - 1)) {
    return false;
  }
  char mark = 0;
  if (reader.TakeOneOf("T ", &mark) && (!ReadTime(reader, &read) || !ReadOffset(reader, &read))) return false;
  // An offset without a time, as in 2024-03-07Z, stops here.
  if (!reader.AtEnd()) return false;
  *result = read;
  return true;
}

}  // namespace kq
