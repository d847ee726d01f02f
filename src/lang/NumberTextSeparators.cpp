#include <clocale>

#include "kernel/strings/StringUTF8Text.h"
#include "lang/NumberText.h"

namespace kq {
namespace {

const char* SeparatorText(const char* localeText, const char* fallback) {
  return localeText && *localeText ? localeText : fallback;
}

void SetSeparator(TULOstring* out, const char* text) {
  if (!out) return;
  StringRelease(*out);
  *out = StringFromUTF8Text(text);
}

}  // namespace

void LocaleNumberSeparatorTexts(const char** thousands, const char** decimal) {
  const lconv* locale = std::localeconv();
  *thousands = SeparatorText(locale ? locale->mon_thousands_sep : nullptr, ",");
  *decimal = SeparatorText(locale ? locale->mon_decimal_point : nullptr, ".");
}

void LocaleSeparators(TULOstring* thousands, TULOstring* decimal, TULOstring* dateSeparator,
                      TULOstring* timeSeparator) {
  const char* thousandsText = nullptr;
  const char* decimalText = nullptr;
  LocaleNumberSeparatorTexts(&thousandsText, &decimalText);
  SetSeparator(thousands, thousandsText);
  SetSeparator(decimal, decimalText);
  SetSeparator(dateSeparator, "/");
  SetSeparator(timeSeparator, ":");
}

}  // namespace kq
