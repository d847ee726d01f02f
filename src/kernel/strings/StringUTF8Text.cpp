/*
 * Copies text between string records and std::string by length, not up to a terminator, so a zero
 * byte does not end the copy.
 */
#include "kernel/strings/StringUTF8Text.h"

#include "kernel/strings/ExportedStrings.h"

namespace kq {

std::string StringUTF8Text(TULOstring s) {
  TULOstring utf8 = StringToUTF8(s);
  std::string text(reinterpret_cast<const char*>(StringBytes(&utf8)), StringLength(utf8));
  RuntimeUnlockString(utf8);
  return text;
}

TULOstring StringFromUTF8Text(const std::string& text) {
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
}

}  // namespace kq
