/*
 * Tells whether an import name is readable text, and spells out any name in printable ASCII for
 * messages.
 */
#include "kernel/loader/ImportNameText.h"

#include <cstdint>

#include "kernel/strings/UTF8DisplayText.h"

namespace kq {
namespace {

bool IsPrintableAscii(uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

bool IsControl(uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

bool ImportNameIsText(std::string_view name) {
  bool ascii = true;
  for (const char c : name) {
    const auto byte = static_cast<uint8_t>(c);
    if (IsControl(byte)) return false;
    // Control bytes have already returned false, so only bytes from 0x80 up clear the flag. An
    // empty name keeps it set and counts as text.
    ascii = ascii && IsPrintableAscii(byte);
  }
  // Nearly every name is ASCII; the others must come out of the toolkit's
  // reading unchanged.
  return ascii ||
         UTF8DisplayText(reinterpret_cast<const uint8_t*>(name.data()), static_cast<uint32_t>(name.size())) == name;
}

std::string ImportNameEscaped(std::string_view name) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : name) {
    const auto byte = static_cast<uint8_t>(c);
    // Doubling the backslash keeps a literal "\x41" in a name distinct from an escaped byte.
    if (byte == '\\') {
      escaped += "\\\\";
    } else if (IsPrintableAscii(byte)) {
      escaped += c;
    } else {
      escaped += "\\x";
      // Byte 0xC3 gives the digits at 12 and 3, so "\xC3".
      escaped += kHexDigits[byte >> 4];
      escaped += kHexDigits[byte & 0xF];
    }
  }
  return escaped;
}

}  // namespace kq
