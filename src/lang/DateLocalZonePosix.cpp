// The system's time_t is 32 bits wide on i386 unless asked otherwise: this
// file alone asks for 64, so that dates before 1901 and after 2038 convert by
// the zone's rules too. Only 64-bit integers cross its interface.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#define _TIME_BITS 64

#include "lang/DateLocalZone.h"

#include <time.h>

#include <cmath>

namespace kq {
namespace {

// Far beyond any calendar use, and within what the broken-down year holds.
constexpr double kLargestSeconds = 1e15;

}  // namespace

double LocalSecondsOfSystemTime(int64_t systemTime) {
  const time_t moment = systemTime;
  tm local{};
  const double offset = localtime_r(&moment, &local) ? static_cast<double>(local.tm_gmtoff) : 0.0;
  return static_cast<double>(systemTime) + offset + kSecondsFrom1904To1970;
}

bool SystemTimeOfLocalSeconds(double localSeconds, int64_t* systemTime) {
  // NaN fails this test too.
  if (!(std::fabs(localSeconds) <= kLargestSeconds)) return false;
  // The wall-clock fields, read as if they were UTC, then given to mktime.
  const time_t asUTC = static_cast<time_t>(std::floor(localSeconds - kSecondsFrom1904To1970));
  tm fields{};
  if (!gmtime_r(&asUTC, &fields)) return false;
  fields.tm_isdst = -1;
  // mktime leaves tm_wday alone when it fails; -1 is also a valid moment.
  fields.tm_wday = -1;
  const time_t moment = mktime(&fields);
  if (fields.tm_wday < 0) return false;
  *systemTime = moment;
  return true;
}

double LocalOffsetHoursAt(double localSeconds, double fallback) {
  int64_t moment = 0;
  if (!SystemTimeOfLocalSeconds(localSeconds, &moment)) return fallback;
  return (std::floor(localSeconds) - kSecondsFrom1904To1970 - static_cast<double>(moment)) / 3600;
}

}  // namespace kq
