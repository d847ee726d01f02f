#include <cstring>

#include "lang/NumberText.h"
#include "lang/Replace.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// text with every find replaced, keeping the one reference in *text.
void ReplaceEvery(TULOstring* text, TULOstring find, TULOstring replacement) {
  TULOstring replaced = StringReplaceAll(*text, find, replacement);
  StringRelease(*text);
  *text = replaced;
}

// Text in which every byte below 128 is a character of its own.
bool AsciiBytesAreCharacters(TextEncodingCode encoding) {
  return encoding == kEncodingUTF8 || encoding == kEncodingASCII || encoding == kEncodingLatin1 ||
         encoding == kEncodingUnspecified;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True when removing the thousands separator and putting "." for the decimal
// one would leave the text as it is: the decimal separator is "." and the
// thousands separator, one ASCII character that has no other case, is not in it.
bool SeparatorsLeaveAlone(TULOstring s) {
  const char* thousands = nullptr;
  const char* decimal = nullptr;
  LocaleNumberSeparatorTexts(&thousands, &decimal);
  if (std::strcmp(decimal, ".") != 0 || !AsciiBytesAreCharacters(StringEncoding(s))) return false;
  const bool oneAscii = thousands[0] && !thousands[1] && static_cast<unsigned char>(thousands[0]) < 0x80;
  return oneAscii && !IsAsciiLetter(thousands[0]) && !std::memchr(StringBytes(&s), thousands[0], StringLength(s));
}

}  // namespace

double runCDbl(TULOstring s) {
  if (!s) return 0;
  if (SeparatorsLeaveAlone(s)) return StringVal(s);
  TULOstring text = IsUnicodeFamily(StringEncoding(s)) ? StringToUTF8(s) : StringShare(s);
  TULOstring thousands = nullptr;
  TULOstring decimal = nullptr;
  LocaleSeparators(&thousands, &decimal, nullptr, nullptr);
  TULOstring point = StringFromLiteral(".");
  ReplaceEvery(&text, thousands, nullptr);
  ReplaceEvery(&text, decimal, point);
  const double value = StringVal(text);
  StringRelease(point);
  StringRelease(thousands);
  StringRelease(decimal);
  StringRelease(text);
  return value;
}

}  // namespace kq
