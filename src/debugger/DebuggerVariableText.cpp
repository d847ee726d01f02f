/*
 * Copies text out of the application's memory into new run-time strings. Zero-terminated text is
 * gathered unit by unit, while the P string reader takes its size from the first byte; wide text
 * is then turned from 32-bit units into UTF-16. Each reader sets its result to nil first, so a
 * failed read leaves no stale string behind.
 */
#include "debugger/DebuggerVariableText.h"

#include <string>

#include "debugger/DebuggerMemoryGuardPosix.h"

namespace kq {
namespace {

// Units up to and including the first zero unit.
template <typename Unit>
bool ReadTerminated(uintptr_t pointer, std::basic_string<Unit>* units) {
  for (;;) {
    Unit unit;
    // Checked before each read, so text without a terminator ends in failure at the largest
    // access.
    if (units->size() * sizeof(Unit) >= kDebuggerLargestAccess) return false;
    if (!DebuggerReadValue(pointer + units->size() * sizeof(Unit), &unit)) return false;
    units->push_back(unit);
    if (unit == 0) return true;
  }
}

void AppendUTF16(std::u16string* text, uint32_t codePoint) {
  if (codePoint < 0x10000 || codePoint > 0x10FFFF) {
    text->push_back(static_cast<char16_t>(codePoint));
    return;
  }
  // Splits the remaining 20 bits over two surrogates: 0x1F600 leaves 0xF600, whose upper bits 0x3D
  // give 0xD83D and whose lower ten, 0x200, give 0xDE00.
  codePoint -= 0x10000;
  text->push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
  text->push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
}

}  // namespace

bool DebuggerReadCStringAt(uintptr_t pointer, TULOstring* text) {
  *text = nullptr;
  std::string bytes;
  if (pointer != 0 && !ReadTerminated(pointer, &bytes)) return false;
  *text = StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), kEncodingUnspecified);
  return true;
}

bool DebuggerReadPStringAt(uintptr_t pointer, TULOstring* text) {
  *text = nullptr;
  uint8_t length = 0;
  if (pointer == 0) return true;
  if (!DebuggerReadValue(pointer, &length)) return false;
  // One more than the length, because the length byte stays at the front of the copy: length 3
  // copies 4 bytes.
  std::string bytes(length + 1u, '\0');
  if (!DebuggerReadMemory(pointer, bytes.data(), bytes.size())) return false;
  *text = StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), kEncodingUnspecified);
  return true;
}

bool DebuggerReadWStringAt(uintptr_t pointer, TULOstring* text) {
  *text = nullptr;
  std::u32string units;
  if (pointer != 0 && !ReadTerminated(pointer, &units)) return false;
  std::u16string utf16;
  for (char32_t unit : units) AppendUTF16(&utf16, unit);
  *text = StringFromBytes(utf16.data(), static_cast<uint32_t>(utf16.size() * 2), kEncodingUTF16);
  return true;
}

}  // namespace kq
