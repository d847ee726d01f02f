/*
 * Works out the numeric date order of the environment's locale. LocalDateOrder calls
 * ReadLocalOrder once and keeps the result; ReadLocalOrder starts from the default and replaces it
 * only when DateOrderOfFormat accepts the locale's format.
 */
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

#include "lang/DateLocalOrder.h"

namespace kq {
namespace {

constexpr const char* kDefaultFormat = "%m/%d/%Y";

// C and POSIX write the year in two digits; the run-time writes four.
bool IsPlainLocale(const char* name) {
  // The prefix test below covers names such as C.UTF-8.
  return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

DateOrder ReadLocalOrder() {
  DateOrder order;
  DateOrderOfFormat(kDefaultFormat, &order);
  const locale_t locale = newlocale(LC_TIME_MASK, "", nullptr);
  if (!locale) return order;
  DateOrder local;
  if (!IsPlainLocale(nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), locale)) &&
      DateOrderOfFormat(nl_langinfo_l(D_FMT, locale), &local)) {
    order = local;
  }
  // The format was copied into a std::string, so it outlives the locale's own text.
  freelocale(locale);
  return order;
}

}  // namespace

bool DateOrderOfFormat(const char* format, DateOrder* order) {
  if (!format) return false;
  bool day = false, month = false, year = false;
  int numbers = 0;
  char separator = 0;
  bool textSinceNumber = false;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      // Only the first character after the first number separates.
      if (numbers == 1 && !textSinceNumber) separator = *p;
      textSinceNumber = true;
      continue;
    }
    bool* seen = nullptr;
    // A lone % at the end reads the terminator here and returns before the loop could step past
    // it.
    switch (*++p) {
      case 'd': seen = &day; break;
      case 'm': seen = &month; break;
      case 'y':
      case 'Y': seen = &year; break;
      default: return false;
    }
    // Two numbers written together cannot be read apart.
    if (*seen || (numbers > 0 && !textSinceNumber)) return false;
    *seen = true;
    ++numbers;
    textSinceNumber = false;
  }
  if (!day || !month || !year || separator == 0) return false;
  // Written only now, so a rejected format leaves the order as it was; %d.%m.%Y stores '.' as its
  // separator.
  order->format = format;
  order->separator = separator;
  return true;
}

const DateOrder& LocalDateOrder() {
  static const DateOrder order = ReadLocalOrder();
  return order;
}

}  // namespace kq
