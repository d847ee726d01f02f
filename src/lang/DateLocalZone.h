// Conversions between the language's wall-clock seconds (counted from
// 1 January 1904 in local time) and the system's seconds from 1970 in UTC, by
// the local zone's rules in effect at each moment, so that a time in summer
// takes the summer offset whatever the season today.
#pragma once

#include <cstdint>

namespace kq {

constexpr double kSecondsFrom1904To1970 = 2082844800.0;

// The wall-clock seconds from 1904 of the system's moment.
double LocalSecondsOfSystemTime(int64_t systemTime);

// The system's moment that the wall-clock seconds from 1904 name, fractions
// of a second dropped; a time that a change of offset skips or repeats is
// resolved as the system's mktime does. False when the moment lies beyond
// what the system converts.
bool SystemTimeOfLocalSeconds(double localSeconds, int64_t* systemTime);

// Hours east of UTC in effect at the wall-clock seconds from 1904, with their
// fraction (5.5 in India); fallback when the moment cannot be converted.
double LocalOffsetHoursAt(double localSeconds, double fallback);

}  // namespace kq
