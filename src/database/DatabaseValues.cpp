/*
 * Turns a column value given as bytes, a type code and a length into display text, text that reads
 * back exactly, or a Variant. Each conversion checks the length against the type through
 * IsReadable before it reads the bytes, then branches on the type. Numbers are read in the
 * machine's own byte order, dates and times as big-endian 16-bit words. The exact form prints
 * floats itself and passes the other types it accepts on to DatabaseValueText.
 */
#include "database/DatabaseValues.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "database/DatabaseEngineRecords.h"
#include "kernel/strings/ByteOrder.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "kernel/strings/ValueStrings.h"
#include "lang/Date.h"
#include "lang/NumberText.h"
#include "lang/Variant.h"

namespace kq {
namespace {

// Copies the value out, as the bytes need not be aligned for T; reading through a cast pointer
// would be undefined.
template <typename T>
T Read(const void* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// The big-endian 16-bit word at the index.
int32_t Word(const void* bytes, int index) { return LoadSwappedUInt16(static_cast<const uint8_t*>(bytes) + 2 * index); }

bool IsByteString(uint8_t type) {
  return type == kDBBytes4 || type == kDBText || type == kDBBlob || type == kDBBytes15 || type == kDBBytes16;
}

// The rightmost two characters of "0" and the number.
void AppendTwoDigits(std::string* text, int32_t number) {
  // 7 gives "07"; 12 gives "012", cut to "12". A number of three digits would lose its first.
  std::string digits = "0" + std::to_string(number);
  *text += digits.substr(digits.size() - 2);
}

// The words 2024, 3 and 5 give "2024-03-05"; the year is not padded.
std::string DateText(const void* bytes) {
  std::string text = std::to_string(Word(bytes, 0)) + "-";
  AppendTwoDigits(&text, Word(bytes, 1));
  text += "-";
  AppendTwoDigits(&text, Word(bytes, 2));
  return text;
}

// The hour is the word at first: 0 in a time, 3 in a timestamp, whose words 0 to 2 are the date.
std::string TimeText(const void* bytes, int first) {
  std::string text;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) text += ":";
    AppendTwoDigits(&text, Word(bytes, first + part));
  }
  return text;
}

TULOstring Text(const std::string& text) { return StringFromBytes(text.data(), text.size(), kEncodingASCII); }

// The bytes a value of a fixed-size code needs; 0 for byte strings and codes without a value.
uint32_t FixedSize(uint8_t type) {
  switch (type) {
    case kDBBoolean: return 1;
    case kDBInt16: return 2;
    case kDBInt32:
    case kDBSingle:
    case kDBStringHandle: return 4;
    case kDBDate:
    case kDBTime: return 6;
    case kDBDouble:
    case kDBCurrency:
    case kDBInt64: return 8;
    case kDBTimeStamp: return 12;
    // With 0, IsReadable accepts any length, even 0, as long as there is a pointer.
    default: return 0;
  }
}

// A value shorter than its code's size is read as none at all, never past its bytes.
bool IsReadable(const void* bytes, uint8_t type, uint32_t length) { return bytes && length >= FixedSize(type); }

}  // namespace

TULOstring DatabaseValueText(const void* bytes, uint8_t type, uint32_t length) {
  // Tested before the bytes, so that NULL gives the empty text even without a pointer.
  if (type == kDBNull) return StringFromLiteral("");
  if (!IsReadable(bytes, type, length)) return nullptr;
  if (IsByteString(type)) return StringFromBytes(bytes, length, kEncodingUTF8);
  switch (type) {
    case kDBInt16: return Int32ToString(Read<int16_t>(bytes));
    case kDBInt32: return Int32ToString(Read<int32_t>(bytes));
    case kDBSingle: return DoubleToString(Read<float>(bytes), -1, 7);
    case kDBDouble: return DoubleToString(Read<double>(bytes), -1, 10);
    case kDBDate: return Text(DateText(bytes));
    case kDBTime: return Text(TimeText(bytes, 0));
    case kDBTimeStamp: return Text(DateText(bytes) + " " + TimeText(bytes, 3));
    case kDBCurrency: return StringStrCurrency(Read<int64_t>(bytes));
    case kDBBoolean: return StringFromLiteral(Read<uint8_t>(bytes) ? "true" : "false");
    // The bytes hold a string reference, not characters; the lock adds the reference that the
    // caller will own.
    case kDBStringHandle: return RuntimeLockString(Read<TULOstring>(bytes));
    case kDBInt64: return Int64ToString(Read<int64_t>(bytes));
    default: return nullptr;
  }
}

std::string SQLInfinityText(bool negative) { return negative ? "-9.0e+999" : "9.0e+999"; }

bool DatabaseValueExactText(const void* bytes, uint8_t type, uint32_t length, TULOstring* text) {
  *text = nullptr;
  // FixedSize is 0 for byte strings as well as for codes without a value, so IsByteString has to
  // tell them apart.
  if (!IsReadable(bytes, type, length) || (!FixedSize(type) && !IsByteString(type))) return false;
  if (type != kDBSingle && type != kDBDouble) {
    *text = DatabaseValueText(bytes, type, length);
    return true;
  }
  // A single is widened first, so its digits are the double's: 0.1f is written as
  // 0.10000000149011612.
  const double value = type == kDBSingle ? Read<float>(bytes) : Read<double>(bytes);
  if (std::isnan(value)) return false;
  // Infinities as SQL engines read them back; finite values in the fewest
  // digits that read back to the same double, whatever the locale.
  if (std::isinf(value)) {
    *text = Text(SQLInfinityText(value < 0));
    return true;
  }
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308.
  char digits[32];
  // No NUL is written after the digits, so the end has to come from printed.ptr.
  const std::to_chars_result printed = std::to_chars(digits, digits + sizeof digits, value);
  *text = Text(std::string(digits, printed.ptr));
  return true;
}

// NULL has no case here: its size of 0 passes IsReadable and it ends at the default, nil.
RuntimeObjectHeader* DatabaseValueVariant(const void* bytes, uint8_t type, uint32_t length) {
  if (!IsReadable(bytes, type, length)) return nullptr;
  if (IsByteString(type)) {
    TULOstring text = StringFromBytes(bytes, length, kEncodingUTF8);
    RuntimeObjectHeader* variant = StringToVariant(text);
    RuntimeUnlockString(text);
    return variant;
  }
  switch (type) {
    case kDBInt16: return Int32ToVariant(Read<int16_t>(bytes));
    case kDBInt32: return Int32ToVariant(Read<int32_t>(bytes));
    case kDBSingle: return DoubleToVariant(Read<float>(bytes));
    case kDBDouble: return DoubleToVariant(Read<double>(bytes));
    case kDBDate:
    case kDBTime:
    case kDBTimeStamp: {
      const bool hasDate = type != kDBTime;
      const int timeAt = type == kDBTime ? 0 : 3;
      const bool hasTime = type != kDBDate;
      // The part that the type lacks goes in as zeros: a time has year, month and day 0, a date
      // has midnight.
      DateObject* date = NewDateFromFields(hasDate ? Word(bytes, 0) : 0, hasDate ? Word(bytes, 1) : 0,
                                           hasDate ? Word(bytes, 2) : 0, hasTime ? Word(bytes, timeAt) : 0,
                                           hasTime ? Word(bytes, timeAt + 1) : 0, hasTime ? Word(bytes, timeAt + 2) : 0);
      RuntimeObjectHeader* variant = DateToVariant(&date->header);
      RuntimeUnlockObject(&date->header);
      return variant;
    }
    case kDBCurrency: return CurrencyToVariant(Read<int64_t>(bytes));
    case kDBBoolean: return BooleanToVariant(Read<uint8_t>(bytes) ? 1 : 0);
    case kDBStringHandle: return StringToVariant(Read<TULOstring>(bytes));
    case kDBInt64: return Int64ToVariant(Read<int64_t>(bytes));
    default: return nullptr;
  }
}

}  // namespace kq
