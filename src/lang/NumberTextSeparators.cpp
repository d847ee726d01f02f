#include <clocale>

#include "kernel/strings/StringUTF8Text.h"
#include "lang/NumberText.h"

namespace kq {
namespace {

void SetSeparator(TULOstring* out, const char* localeText, const char* fallback) {
  if (!out) return;
  const char* text = localeText && *localeText ? localeText : fallback;
  StringRelease(*out);
  *out = StringFromUTF8Text(text);
}

}  // namespace

void LocaleSeparators(TULOstring* thousands, TULOstring* decimal, TULOstring* dateSeparator,
                      TULOstring* timeSeparator) {
  const lconv* locale = std::localeconv();
  SetSeparator(thousands, locale ? locale->mon_thousands_sep : nullptr, ",");
  SetSeparator(decimal, locale ? locale->mon_decimal_point : nullptr, ".");
  SetSeparator(dateSeparator, nullptr, "/");
  SetSeparator(timeSeparator, nullptr, ":");
}

}  // namespace kq
