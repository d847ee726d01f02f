// Strings for plug-ins: made from their bytes, read as C or Pascal text,
// converted and relabelled. Strings returned carry the caller's reference;
// strings passed in are borrowed.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported. The text NUL-terminated, or with its length byte first; an empty
// text for nil. Valid while the string lives.
const char* StringGetCString(TULOstring s);
const uint8_t* StringGetPString(TULOstring s);
// A new string of the bytes, in the default encoding or the one given.
TULOstring TULOBuildString(const void* bytes, uint32_t length);
TULOstring TULOBuildStringWithEncoding(const void* bytes, uint32_t length, TextEncodingCode encoding);
TULOstring TULOConvertString(TULOstring s, TextEncodingCode encoding);
// Replaces *s by its caption text with the "&" markers processed.
void TULOStripAmpersands(TULOstring* s);
// The text encoding the font name stands for.
TextEncodingCode TULOGetFontEncoding(const char* fontName);

}  // namespace kq
