// The date formatter of the Date class: strftime-like conversions over a
// broken-down time whose tm_year is the full year, with localized day and
// month names. The weekday, day of year and week come from the date itself.
#pragma once

#include <time.h>

#include <cstddef>
#include <cstdint>

namespace kq {

// The text is cut at 1023 bytes. Copies at most size bytes (with the NUL when
// it fits) and returns the length, or 0 when the length exceeds size; -1 when
// no work buffer could be had. An unknown conversion writes
// "Error in TimeSprintf() " and formatting goes on.
int32_t TimeSprintf(char* destination, size_t size, const char* pattern, const tm* time);

}  // namespace kq
