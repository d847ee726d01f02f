// Conversions between numbers and text: Str, Format, Val, CDbl and CLong.
// Numbers become text through one printf-style core and the format-pattern
// engine; text becomes a number through one parser. Separators come from the
// locale's monetary fields. Strings returned carry one reference that the
// caller owns; string arguments are borrowed.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/strings/StringRecord.h"
#include "lang/Numeric.h"

namespace kq {

// Each out pointer may be nil. Thousands and decimal come from the locale
// ("," and "." when it has none); dates use "/" and times ":". All UTF-8.
void LocaleSeparators(TULOstring* thousands, TULOstring* decimal, TULOstring* dateSeparator, TULOstring* timeSeparator);
// The same thousands and decimal separators as the C library's UTF-8 texts,
// valid until the locale changes.
void LocaleNumberSeparatorTexts(const char** thousands, const char** decimal);

// The printf text of value: fixed form with digits decimals, or exponent form
// with digits significant digits and no leading zeros in the exponent (an
// exponent of zero leaves the text ending in "e+" or "e-").
std::string NumberToFixedOrExp(bool fixed, int32_t digits, double value);

// The same text, kept in the object while it is short, so the common numbers
// make no heap allocation; the fixed form of a large value goes to the heap.
class PrintedNumber {
 public:
  PrintedNumber(bool fixed, int32_t digits, double value);
  PrintedNumber(const PrintedNumber&) = delete;
  PrintedNumber& operator=(const PrintedNumber&) = delete;

  const char* Text() const { return mText; }
  size_t Length() const { return mLength; }

 private:
  bool PrintDirectly(bool fixed, int32_t precision, double value);
  void Print(const char* format, int32_t precision, double value);
  void Tidy(bool fixed, char decimal);

  char mShort[64];
  std::string mLong;
  char* mText = mShort;
  size_t mLength = 0;
};

// Mode -1 picks the exponent form for large and tiny magnitudes and mode 1
// otherwise; mode 1 gives digits significant digits in fixed form without
// trailing zeros; mode 0 the exponent form; any other mode digits decimals.
TULOstring DoubleToString(double value, int32_t mode, int32_t digits);

// value laid out by a format pattern of "#", "0", ".", ",", "%", "e", sign
// characters, backslash escapes and up to three ";"-separated sections.
TULOstring FormatNumber(double value, TULOstring pattern);

// Val's parser; with error not nil the whole text is also validated and
// *error set when it is not a number (nil gives 0 and sets it too).
double StringParseNumber(TULOstring s, bool* error);

// Exported.
TULOstring StringStrDouble(double value);
TULOstring StringStrSingle(float value);
TULOstring StringStrInt8(int8_t value);
TULOstring StringStrUInt8(uint8_t value);
TULOstring StringStrInt16(int16_t value);
TULOstring StringStrUInt16(uint16_t value);
TULOstring StringStrInt32(int32_t value);
TULOstring StringStrUInt32(uint32_t value);
TULOstring StringStrUInt64(uint64_t value);
TULOstring StringStrInt64(int64_t value);
TULOstring StringStrCurrency(Currency value);
TULOstring StringFormat(double value, TULOstring pattern);
double StringVal(TULOstring s);
double runCDbl(TULOstring s);
int64_t runCLong(TULOstring s);

}  // namespace kq
