#include "kernel/strings/StringRecord.h"
#include "kernel/strings/Unicode.h"
#include "lang/NumberText.h"
#include "text/EditMask.h"

namespace kq {
namespace {

// The first character of a separator taken from the locale; the default when it is empty.
uint32_t FirstCharacter(TULOstring separator, uint32_t fallback) {
  const uint8_t* text = StringBytes(&separator);
  const uint32_t c = UTF8DecodeChar(text, text + StringLength(separator));
  StringRelease(separator);
  return c ? c : fallback;
}

}  // namespace

MaskSeparators CurrentMaskSeparators() {
  TULOstring thousands = nullptr, decimal = nullptr, date = nullptr, time = nullptr;
  LocaleSeparators(&thousands, &decimal, &date, &time);
  MaskSeparators separators;
  separators.thousands = FirstCharacter(thousands, ',');
  separators.decimal = FirstCharacter(decimal, '.');
  separators.date = FirstCharacter(date, '/');
  separators.time = FirstCharacter(time, ':');
  return separators;
}

}  // namespace kq
