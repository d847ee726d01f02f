// Conversions between the language's wall-clock seconds (counted from
// 1 January 1904 in local time) and the system's seconds from 1970 in UTC, by
// the local zone's rules in effect at each moment, so that a time in summer
// takes the summer offset whatever the season today.
#pragma once

#include <cstdint>

namespace kq {

constexpr double kSecondsFrom1904To1970 = 2082844800.0;

// A wall-clock time, and which moment it names where the clock is set back
// and shows the same times twice: the first (the daylight one) unless later
// is set, as Python's fold does.
struct LocalTime {
  double seconds;  // from 1904
  bool later;
};

// The wall-clock time of the system's moment.
LocalTime LocalTimeOfSystemTime(int64_t systemTime);

// The system's moment that the wall-clock time names, fractions of a second
// dropped; a time that a change of offset skips is read with the offset in
// effect before the change, as Python's fold 0 reads it (with the one after,
// when later is set). False when the moment lies beyond what the system
// converts.
bool SystemTimeOfLocalTime(const LocalTime& local, int64_t* systemTime);

// Hours east of UTC in effect at the wall-clock time, with their fraction
// (5.5 in India); fallback when the moment cannot be converted.
double LocalOffsetHoursAt(const LocalTime& local, double fallback);

}  // namespace kq
