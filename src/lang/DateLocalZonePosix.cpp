// The system's time_t is 32 bits wide on i386 unless asked otherwise: this
// file alone asks for 64, so that dates before 1901 and after 2038 convert by
// the zone's rules too. Only 64-bit integers cross its interface.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#define _TIME_BITS 64

#include "lang/DateLocalZone.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace kq {
namespace {

// Far beyond any calendar use, and within what the broken-down year holds.
constexpr double kLargestSeconds = 1e15;
// No zone moves its clock twice within a day.
constexpr int64_t kLongestChange = 86400;

bool OffsetAt(int64_t moment, int64_t* offset) {
  const time_t at = moment;
  tm local{};
  if (!localtime_r(&at, &local)) return false;
  *offset = local.tm_gmtoff;
  return true;
}

// The wall-clock seconds from 1970 of the moment; false when it cannot be converted.
bool WallOf(int64_t moment, int64_t* wall) {
  int64_t offset = 0;
  if (!OffsetAt(moment, &offset)) return false;
  *wall = moment + offset;
  return true;
}

}  // namespace

LocalTime LocalTimeOfSystemTime(int64_t systemTime) {
  int64_t offset = 0;
  OffsetAt(systemTime, &offset);
  LocalTime local{static_cast<double>(systemTime + offset) + kSecondsFrom1904To1970, false};
  // Only a clock set back within the day before shows this time twice.
  int64_t before = 0;
  if (OffsetAt(systemTime - kLongestChange, &before) && before > offset) {
    int64_t first = 0;
    local.later = SystemTimeOfLocalTime(local, &first) && first != systemTime;
  }
  return local;
}

// Solves wall = moment + offset(moment) for the moment, as CPython's
// datetime does for local times: the offset at the wall time read as UTC
// gives one candidate, and the offset a day before or after (the other side
// of any change) the other.
bool SystemTimeOfLocalTime(const LocalTime& local, int64_t* systemTime) {
  // NaN fails this test too.
  if (!(std::fabs(local.seconds) <= kLargestSeconds)) return false;
  const auto wall = static_cast<int64_t>(std::floor(local.seconds - kSecondsFrom1904To1970));
  int64_t first = 0, firstWall = 0, other = 0, otherWall = 0;
  if (!OffsetAt(wall, &first)) return false;
  const int64_t u1 = wall - first;
  if (!WallOf(u1, &firstWall)) return false;
  if (firstWall == wall) {
    const int64_t probe = local.later ? u1 + kLongestChange : u1 - kLongestChange;
    if (!OffsetAt(probe, &other)) return false;
    if (other == first) {
      *systemTime = u1;
      return true;
    }
  } else {
    other = firstWall - u1;
  }
  const int64_t u2 = wall - other;
  if (!WallOf(u2, &otherWall)) return false;
  if (otherWall == wall) {
    *systemTime = u2;
  } else if (firstWall == wall) {
    *systemTime = u1;
  } else {
    // Skipped by the change: the offset before it reads the later moment.
    *systemTime = local.later ? std::min(u1, u2) : std::max(u1, u2);
  }
  return true;
}

double LocalOffsetHoursAt(const LocalTime& local, double fallback) {
  int64_t moment = 0;
  if (!SystemTimeOfLocalTime(local, &moment)) return fallback;
  return (std::floor(local.seconds) - kSecondsFrom1904To1970 - static_cast<double>(moment)) / 3600;
}

}  // namespace kq
