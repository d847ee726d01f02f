/*
 * Supplies the separators for number and date text: the monetary ones from the C locale, the date
 * and time ones fixed. LocaleSeparators passes each text to SetSeparator, which skips a null out
 * pointer.
 */
#include <langinfo.h>

#include "kernel/strings/StringUTF8Text.h"
#include "lang/NumberText.h"

namespace kq {
namespace {

// An empty text counts as missing: the "C" locale defines both monetary separators as "", which
// gives "," and "." here.
const char* SeparatorText(const char* localeText, const char* fallback) {
  return localeText && *localeText ? localeText : fallback;
}

void SetSeparator(TULOstring* out, const char* text) {
  if (!out) return;
  // *out must already hold a string or nil, since its old reference is released.
  StringRelease(*out);
  *out = StringFromUTF8Text(text);
}

}  // namespace

// The same texts as localeconv's monetary fields, read without filling in
// its whole structure on every number.
void LocaleNumberSeparatorTexts(const char** thousands, const char** decimal) {
  *thousands = SeparatorText(nl_langinfo(MON_THOUSANDS_SEP), ",");
  *decimal = SeparatorText(nl_langinfo(MON_DECIMAL_POINT), ".");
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
