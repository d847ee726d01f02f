// Localized day and month names, each asked of the date command once and
// kept for the life of the process; the English names stand in when the
// command gives nothing.
#pragma once

#include <cstdint>

namespace kq {

// weekday 0 = Sunday to 6.
const char* LocalDayName(int32_t weekday, bool full);
// month 1 to 12.
const char* LocalMonthName(int32_t month, bool full);

}  // namespace kq
