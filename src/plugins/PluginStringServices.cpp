/*
 * Gives plug-ins guarded entry points to the run-time's string functions. Each one asks
 * PluginCallIsOwn first and returns a null or empty result, or does nothing, when the answer is
 * false. A null result from the two text readers therefore means a refused call, while a nil
 * string gives an empty text.
 */
#include "plugins/PluginStringServices.h"

#include <cstring>

#include "kernel/strings/TextEncoding.h"
#include "lang/StringFunctions.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {

const char* StringGetCString(TULOstring s) {
  if (!PluginCallIsOwn("StringGetCString", __builtin_return_address(0))) return nullptr;
  return s ? StringCStringConst(&s) : "";
}

const uint8_t* StringGetPString(TULOstring s) {
  if (!PluginCallIsOwn("StringGetPString", __builtin_return_address(0))) return nullptr;
  // A lone length byte of zero is an empty Pascal string; it is static so that the pointer stays
  // valid after the return.
  static const uint8_t kEmpty[] = {0};
  return s ? StringPascalStringConst(&s) : kEmpty;
}

TULOstring TULOBuildString(const void* bytes, uint32_t length) {
  if (!PluginCallIsOwn("TULOBuildString", __builtin_return_address(0))) return nullptr;
  return TULOBuildStringWithEncoding(bytes, length, DefaultTextEncoding());
}

TULOstring TULOBuildStringWithEncoding(const void* bytes, uint32_t length, TextEncodingCode encoding) {
  if (!PluginCallIsOwn("TULOBuildStringWithEncoding", __builtin_return_address(0))) return nullptr;
  // Null bytes force the length to 0, so a length given with them is never read.
  return StringFromBytes(bytes, bytes ? length : 0, encoding);
}

TULOstring TULOConvertString(TULOstring s, TextEncodingCode encoding) {
  if (!PluginCallIsOwn("TULOConvertString", __builtin_return_address(0))) return nullptr;
  return ConvertStringEncoding(s, encoding);
}

void TULOStripAmpersands(TULOstring* s) {
  if (!PluginCallIsOwn("TULOStripAmpersands", __builtin_return_address(0))) return;
  if (s) StringConvertAmpersands(s, nullptr);
}

TextEncodingCode TULOGetFontEncoding(const char* fontName) {
  if (!PluginCallIsOwn("TULOGetFontEncoding", __builtin_return_address(0))) return {};
  // The font name becomes a temporary string for the lookup and is released below once the
  // encoding is known. A null name is taken as empty, since strlen cannot take null.
  TULOstring name = StringFromBytes(fontName, fontName ? static_cast<uint32_t>(std::strlen(fontName)) : 0,
                                    kEncodingASCII);
  const TextEncodingCode encoding = TextEncodingForName(name);
  StringRelease(name);
  return encoding;
}

}  // namespace kq
