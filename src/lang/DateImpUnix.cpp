#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/strings/StringUTF8Text.h"
#include "lang/DateCalendar.h"
#include "lang/DateISOText.h"
#include "lang/DateImp.h"
#include "lang/DateLocalOrder.h"
#include "lang/DateLocalZone.h"
#include "lang/DateTimeSprintf.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "../Universal/DateImp/DateImpUnix";
constexpr double kSecondsPerDay = 86400;
constexpr int32_t kFormatBufferSize = 1024;
// Tried in order; the first that reads the text wins. The pairs written in
// numbers come first, a pair for each separator; the locale's own pair (its
// order, its separator) takes the place of the pair written with its
// separator, or comes before them all, so that a date reads as ShortDate
// writes it.
constexpr char kNumberSeparators[] = {'/', '-', '.'};
constexpr const char* kNamedMonthPatterns[] = {
    "%d%b%C%y", "%d%b%y",
    "%d %b %C%y", "%d %b %y",
    "%d.%b.%C%y", "%d.%b.%y",
    "%b %d, %C%y", "%b %d, %y",
    "%b %d %C%y", "%b %d %y",
    "%a, %b %d, %C%y", "%a, %b %d, %y",
    "%a %b %d %C%y", "%a %b %d %y",
};

// The format with its year read as written in four digits, or in two.
std::string WithYear(const std::string& format, const char* year) {
  std::string result;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 'Y' || format[i + 1] == 'y')) {
      result += year;
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

std::vector<std::string> MakeParsePatterns() {
  const DateOrder& local = LocalDateOrder();
  std::vector<std::string> patterns;
  const auto addPair = [&](const std::string& format) {
    patterns.push_back(WithYear(format, "%C%y"));
    patterns.push_back(WithYear(format, "%y"));
  };
  if (std::find(std::begin(kNumberSeparators), std::end(kNumberSeparators), local.separator) ==
      std::end(kNumberSeparators)) {
    addPair(local.format);
  }
  for (const char separator : kNumberSeparators) {
    if (separator == local.separator) {
      addPair(local.format);
    } else {
      addPair(std::string("%m") + separator + "%d" + separator + "%Y");
    }
  }
  patterns.insert(patterns.end(), std::begin(kNamedMonthPatterns), std::end(kNamedMonthPatterns));
  return patterns;
}

const std::vector<std::string>& ParsePatterns() {
  static const std::vector<std::string> patterns = MakeParsePatterns();
  return patterns;
}

const char* FormatPattern(int32_t index) {
  switch (index) {
    case kDateShortDate: return LocalDateOrder().format.c_str();
    case kDateLongDate: return "%A, %B %d, %Y";
    case kDateAbbreviatedDate: return "%a, %b %d, %Y";
    case kDateShortTime: return "%I:%M %p";
    case kDateLongTime: return "%I:%M:%S %p";
    default: return "";
  }
}

int32_t EpochDayNumber() {
  static const int32_t epoch = DayNumber(1904, 0, 1);
  return epoch;
}

constexpr int64_t kLastYear = INT32_MAX - 1;
constexpr int64_t kFirstYear = INT32_MIN + 1;
constexpr int64_t kGregorianCycleDays = 146097;
constexpr int64_t kJulianCycleDays = 146100;
constexpr int64_t kFirstGregorianYear = 1582;

// Moves whole 400-year cycles of days into the year while all the years
// passed keep one leap-year rule.
void SkipWholeCycles(int64_t& year, int64_t& day) {
  const bool gregorian = year >= kFirstGregorianYear;
  const int64_t cycle = gregorian ? kGregorianCycleDays : kJulianCycleDays;
  int64_t cycles = 0;
  if (day > cycle) {
    cycles = (day - 1) / cycle;
    if (!gregorian) cycles = std::min(cycles, (kFirstGregorianYear - 1 - year) / 400);
  } else if (day <= -cycle) {
    cycles = -((-day) / cycle);
    if (gregorian) cycles = std::max(cycles, -((year - kFirstGregorianYear) / 400));
  }
  year += 400 * cycles;
  day -= cycle * cycles;
}

// The quotient rounded down, so that -1 second is the last second of the
// minute before.
int64_t FloorDivide(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return quotient - (value % divisor < 0 ? 1 : 0);
}

// Day numbers far beyond any calendar use would overflow the arithmetic.
constexpr double kLargestDayCount = 1e9;

}  // namespace

DateImpUnix* NewDateImp() {
  auto* date = new DateImpUnix;
  date->Init();
  return date;
}

void DateImpUnix::Init() {
  if (mValid) return;
  const time_t now = time(nullptr);
  localtime_r(&now, &mTime);
  mTime.tm_year += 1900;
  mGMTOffset = static_cast<double>(mTime.tm_gmtoff) / 3600;
  mLater = LocalTimeOfSystemTime(now).later ? 1 : 0;
  mValid = 1;
}

double DateImpUnix::GMTOffset() {
  return mOffsetIsLocal ? LocalOffsetHoursAt(GetLocalTime(), mGMTOffset) : mGMTOffset;
}

void DateImpUnix::SetLocalTime(const LocalTime& local) {
  SetTotalSeconds(local.seconds);
  mLater = local.later ? 1 : 0;
}

LocalTime DateImpUnix::GetLocalTime() { return {GetTotalSeconds(), NamesLaterMoment()}; }

bool DateImpUnix::SystemTime(int64_t* systemTime) {
  const LocalTime local = GetLocalTime();
  if (mOffsetIsLocal) return SystemTimeOfLocalTime(local, systemTime);
  const double moment = std::floor(local.seconds - kSecondsFrom1904To1970 - mGMTOffset * 3600);
  // NaN fails this test too.
  if (!(std::fabs(moment) <= kLargestDayCount * kSecondsPerDay)) return false;
  *systemTime = static_cast<int64_t>(moment);
  return true;
}

// Seconds carry into minutes, minutes into hours and hours into days, so
// that the fields always say what TotalSeconds counts; then days carry into
// months one month at a time, as the fields mean, but whole 400-year cycles
// at once where they lie wholly in one calendar, so that no count of days
// takes more than a few thousand steps. Years beyond Int32 stop at its last
// or first day.
void DateImpUnix::Normalize() {
  if (!mChanged) return;
  const int64_t minutes = mTime.tm_min + FloorDivide(mTime.tm_sec, 60);
  const int64_t hours = mTime.tm_hour + FloorDivide(minutes, 60);
  mTime.tm_sec = static_cast<int32_t>(mTime.tm_sec - 60 * FloorDivide(mTime.tm_sec, 60));
  mTime.tm_min = static_cast<int32_t>(minutes - 60 * FloorDivide(minutes, 60));
  mTime.tm_hour = static_cast<int32_t>(hours - 24 * FloorDivide(hours, 24));
  int64_t year = int64_t{mTime.tm_year} + mTime.tm_mon / 12;
  int32_t month = mTime.tm_mon % 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  int64_t day = mTime.tm_mday + FloorDivide(hours, 24);
  for (;;) {
    SkipWholeCycles(year, day);
    if (year > kLastYear || year < kFirstYear) {
      const bool late = year > kLastYear;
      year = late ? kLastYear : kFirstYear;
      month = late ? 11 : 0;
      day = late ? 31 : 1;
      break;
    }
    const int32_t length = DaysInMonth(static_cast<int32_t>(year), month);
    if (day < 1) {
      if (--month < 0) {
        month = 11;
        --year;
      }
      day += DaysInMonth(static_cast<int32_t>(year), month);
    } else if (day > length) {
      day -= length;
      if (++month > 11) {
        month = 0;
        ++year;
      }
    } else {
      break;
    }
  }
  mTime.tm_year = static_cast<int32_t>(year);
  mTime.tm_mon = month;
  mTime.tm_mday = static_cast<int32_t>(day);
  mChanged = 0;
}

void DateImpUnix::SetField(int32_t index, int32_t value) {
  Init();
  mChanged = 1;
  mLater = 0;
  switch (index) {
    case kDateYear: mTime.tm_year = value; break;
    case kDateMonth: mTime.tm_mon = value - 1; break;
    case kDateDay: mTime.tm_mday = value; break;
    case kDateHour: mTime.tm_hour = value; break;
    case kDateMinute: mTime.tm_min = value; break;
    case kDateSecond: mTime.tm_sec = value; break;
    case kDateDayOfWeek: mTime.tm_wday = value - 1; break;
    case kDateDayOfYear: mTime.tm_yday = value - 1; break;
    default: ReportFailure(kSourcePath, 187, "0", "bad field index"); break;
  }
}

int32_t DateImpUnix::GetField(int32_t index) {
  Init();
  Normalize();
  const int32_t year = mTime.tm_year;
  switch (index) {
    case kDateYear: return year;
    case kDateMonth: return mTime.tm_mon + 1;
    case kDateDay: return mTime.tm_mday;
    case kDateHour: return mTime.tm_hour;
    case kDateMinute: return mTime.tm_min;
    case kDateSecond: return mTime.tm_sec;
    case kDateDayOfWeek: return WeekdayOfDate(year, mTime.tm_mon, mTime.tm_mday) + 1;
    case kDateDayOfYear: return DayOfYear(year, mTime.tm_mon, mTime.tm_mday);
    case kDateWeekOfYear:
      return (DayOfYear(year, mTime.tm_mon, mTime.tm_mday) + WeekdayOfDate(year, 0, 1) - 1) / 7 + 1;
    default: ReportFailure(kSourcePath, 232, "0", "bad field index"); return 0;
  }
}

TULOstring DateImpUnix::Format(int32_t index) {
  Init();
  Normalize();
  char text[kFormatBufferSize];
  const int32_t length = TimeSprintf(text, sizeof text, FormatPattern(index), &mTime);
  return length > 0 ? StringFromBytes(text, static_cast<uint32_t>(length), SystemTextEncoding()) : nullptr;
}

double DateImpUnix::GetTotalSeconds() {
  Init();
  Normalize();
  const double days = static_cast<double>(DayNumber(mTime.tm_year, mTime.tm_mon, mTime.tm_mday)) - EpochDayNumber();
  return days * kSecondsPerDay + mTime.tm_hour * 3600.0 + mTime.tm_min * 60.0 + mTime.tm_sec;
}

void DateImpUnix::SetTotalSeconds(double seconds) {
  const double magnitude = std::fabs(seconds);
  const double days = std::trunc(magnitude / kSecondsPerDay);
  // NaN fails this test too.
  if (!(days <= kLargestDayCount)) return;
  auto rest = static_cast<int32_t>(std::fmod(std::trunc(magnitude), kSecondsPerDay));
  int32_t dayNumber = EpochDayNumber() + static_cast<int32_t>(days);
  if (seconds < 0) {
    dayNumber = EpochDayNumber() - static_cast<int32_t>(days);
    if (rest != 0) {
      --dayNumber;
      rest = static_cast<int32_t>(kSecondsPerDay) - rest;
    }
  }
  const CalendarDate date = DateFromDayNumber(dayNumber);
  mTime.tm_year = date.year;
  mTime.tm_mon = date.month;
  mTime.tm_mday = date.day;
  mTime.tm_hour = rest / 3600;
  mTime.tm_min = rest / 60 % 60;
  mTime.tm_sec = rest % 60;
  mValid = 1;
  mChanged = 0;
  mLater = 0;
}

// An ISO 8601 date is read in every locale, and only when whole and valid.
// A text such as 2/30/2024 reads as a day past the month's end, so the
// fields are normalized before use.
bool DateImpUnix::Parse(TULOstring text) {
  const std::string utf8 = StringUTF8Text(text);
  ISODateTime iso;
  if (ReadISODateTime(utf8, &iso)) {
    mTime = tm{};
    mTime.tm_year = iso.year;
    mTime.tm_mon = iso.month - 1;
    mTime.tm_mday = iso.day;
    mTime.tm_hour = iso.hour;
    mTime.tm_min = iso.minute;
    mTime.tm_sec = iso.second;
    if (iso.hasOffset) SetGMTOffset(iso.offsetMinutes / 60.0);
    mLater = 0;
    mValid = 1;
    mChanged = 1;
    return true;
  }
  for (const std::string& pattern : ParsePatterns()) {
    tm parsed{};
    if (!strptime(utf8.c_str(), pattern.c_str(), &parsed)) continue;
    mTime = parsed;
    mTime.tm_year += 1900;
    mLater = 0;
    mValid = 1;
    mChanged = 1;
    return true;
  }
  return false;
}

}  // namespace kq
