#include "kernel/strings/ExportedStrings.h"

#include <cstring>
#include <new>

#include "kernel/strings/ByteOrder.h"
#include "kernel/strings/ValueStrings.h"
#include "kernel/threads/WStringLocks.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

constexpr uint8_t kUnknownCode[4] = {'?', '?', '?', '?'};

// Text that no converter could bring to UTF-16 keeps its bytes, each taken as U+0000 to U+00FF.
TULOstring WidenBytes(TULOstring s) {
  const uint32_t length = StringLength(s);
  TULOstring widened = nullptr;
  StringFromUTF16Buffer(&widened, nullptr, static_cast<int32_t>(length));
  if (!widened) return nullptr;
  const uint8_t* bytes = StringBytes(&s);
  auto* units = reinterpret_cast<uint16_t*>(StringBytes(&widened));
  for (uint32_t i = 0; i < length; ++i) units[i] = bytes[i];
  return widened;
}

}  // namespace

// Compiled code pairs these around every string it holds, so the common
// cases are handled here without a further call.
StringRecord* RuntimeLockString(StringRecord* s) {
  if (s) ++s->count;
  return s;
}

void RuntimeUnlockString(StringRecord* s) {
  if (s && s->count > 1) {
    --s->count;
    return;
  }
  StringRelease(s);
}

void RuntimeLockUnlockStrings(StringRecord* newString, StringRecord* oldString) {
  if (newString == oldString) return;
  StringShare(newString);
  StringRelease(oldString);
}

StringRecord* RuntimeAddString(StringRecord* a, StringRecord* b) { return StringConcat(a, b); }

StringRecord* StringFromCString(const char* text) { return StringFromLiteral(text); }

StringRecord* StringFromPString(const uint8_t* text) {
  return text ? StringFromBytes(text + 1, text[0], kEncodingASCII) : nullptr;
}

StringRecord* StringFromWString(const uint32_t* text) {
  if (!text) return nullptr;
  uint32_t count = 0;
  while (text[count] != 0) ++count;
  TULOstring s = nullptr;
  StringFromUnicodeChars(&s, text, count);
  return s;
}

StringRecord* StringFromOSType(uint32_t code) { return FourCharCodeToString(code); }

const char* StringToCString(StringRecord* s) { return StringRecordCString(s); }

const uint8_t* StringToPString(StringRecord* s) { return StringRecordPascalString(s); }

// Short codes are padded with zero bytes; the empty string stands for the unknown code.
uint32_t StringToOSType(StringRecord* s) {
  TULOstring macRoman = ConvertStringEncoding(s, kEncodingMacRoman);
  const uint32_t length = StringLength(macRoman);
  uint8_t code[4] = {};
  if (length == 0) {
    std::memcpy(code, kUnknownCode, 4);
  } else {
    std::memcpy(code, StringBytes(&macRoman), length < 4 ? length : 4);
  }
  StringRelease(macRoman);
  return ReadUInt32BE(code);
}

TULOstring StringAsUTF16(TULOstring s) {
  TULOstring converted = StringToUTF16(s);
  if (!converted || converted->encoding == kEncodingUTF16) return converted;
  TULOstring widened = WidenBytes(converted);
  StringRelease(converted);
  return widened;
}

WString StringToWString(StringRecord* s) {
  TULOstring utf16 = StringAsUTF16(s);
  const uint32_t count = StringLength(utf16) / 2;
  WString wide = new (std::nothrow) uint32_t[count + 1];
  if (wide) {
    const uint16_t* units = StringUTF16Text(&utf16);
    for (uint32_t i = 0; i < count; ++i) wide[i] = units[i];
    wide[count] = 0;
    RegisterWString(wide);
  }
  StringRelease(utf16);
  return wide;
}

// Core Foundation strings do not exist on this platform.
void LockCFString(void*) {}

void UnlockCFString(void*) {}

void SwapCFStringLocks(void*, void*) {}

void* StringToCFString(StringRecord*) { return nullptr; }

StringRecord* StringFromCFString(void*) { return nullptr; }

}  // namespace kq
