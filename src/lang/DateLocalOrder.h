// How the user's locale writes a date in numbers: its date format
// (nl_langinfo D_FMT of LC_TIME), which ShortDate writes and ParseDate reads.
#pragma once

#include <string>

namespace kq {

struct DateOrder {
  // The format, of %d, %m, %y or %Y and the text between them.
  std::string format;
  // The format's character between its first two numbers.
  char separator;
};

// The order a date format gives: false when it holds anything but one day,
// one month and one year in numbers with text between them.
bool DateOrderOfFormat(const char* format, DateOrder* order);

// The order of the locale that the environment names for LC_TIME, read once
// per process: "%m/%d/%Y" where that locale is C or POSIX, is missing, or
// writes its dates otherwise than in numbers.
const DateOrder& LocalDateOrder();

}  // namespace kq
