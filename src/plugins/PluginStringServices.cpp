#include "plugins/PluginStringServices.h"

#include <cstring>

#include "kernel/strings/TextEncoding.h"
#include "lang/StringFunctions.h"

namespace kq {

const char* StringGetCString(TULOstring s) { return s ? StringCStringConst(&s) : ""; }

const uint8_t* StringGetPString(TULOstring s) {
  static const uint8_t kEmpty[] = {0};
  return s ? StringPascalStringConst(&s) : kEmpty;
}

TULOstring TULOBuildString(const void* bytes, uint32_t length) {
  return TULOBuildStringWithEncoding(bytes, length, DefaultTextEncoding());
}

TULOstring TULOBuildStringWithEncoding(const void* bytes, uint32_t length, TextEncodingCode encoding) {
  return StringFromBytes(bytes, bytes ? length : 0, encoding);
}

TULOstring TULOConvertString(TULOstring s, TextEncodingCode encoding) { return ConvertStringEncoding(s, encoding); }

void TULOStripAmpersands(TULOstring* s) {
  if (s) StringConvertAmpersands(s, nullptr);
}

TextEncodingCode TULOGetFontEncoding(const char* fontName) {
  TULOstring name = StringFromBytes(fontName, fontName ? static_cast<uint32_t>(std::strlen(fontName)) : 0,
                                    kEncodingASCII);
  const TextEncodingCode encoding = TextEncodingForName(name);
  StringRelease(name);
  return encoding;
}

}  // namespace kq
