// Dates and date-times written as ISO 8601 has them in its extended form, as
// SQL, logs and data files write them: 2024-03-07, 2024-03-07T09:05,
// 2024-03-07 09:05:00.250+01:00.
#pragma once

#include <cstdint>
#include <string_view>

namespace kq {

struct ISODateTime {
  int32_t year, month, day;  // month 1 to 12
  int32_t hour, minute, second;  // 0 when the text has no time
  bool hasOffset;  // a Z or a signed offset ends the text
  int32_t offsetMinutes;  // east of UTC
};

// False unless the whole text is one such date, each field within its range
// and the day within its month (as Python's datetime.fromisoformat reads
// them); fractions of a second are dropped.
bool ReadISODateTime(std::string_view text, ISODateTime* result);

}  // namespace kq
