/*
 * Converts between values and the text fields of debugger messages. Numbers are fixed-width
 * uppercase hexadecimal, strings are an encoding number, a colon and two digits per byte, and
 * argument lines are split at single blanks. The string routines use the number routines for the
 * encoding. Both readers clear their result when they fail, so a caller that ignores the return
 * value sees 0 or nil.
 */
#include "debugger/DebuggerWireFields.h"

#include <cctype>

namespace kq {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Only uppercase letters count; a lowercase one gives -1 and makes its whole field invalid.
int DigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendByteDigits(std::string* text, uint8_t byte) {
  *text += kDigits[byte >> 4];
  *text += kDigits[byte & 0xF];
}

}  // namespace

std::string DebuggerHexField(uint64_t value, int byteCount) {
  std::string text;
  // The highest byte comes first, so 0x1A2B in 4 bytes gives "00001A2B"; bits above byteCount
  // bytes are dropped.
  for (int i = byteCount - 1; i >= 0; --i) AppendByteDigits(&text, static_cast<uint8_t>(value >> (8 * i)));
  return text;
}

std::string DebuggerShortHexField(uint32_t value) {
  std::string text = DebuggerHexField(value, 4);
  std::string::size_type first = text.find_first_not_of('0');
  // 0xA10 gives "A10". Zero has no other digit to start from, so it is written as a single "0".
  return first == std::string::npos ? "0" : text.substr(first);
}

bool ReadDebuggerHexField(const std::string& field, int byteCount, uint64_t* value) {
  const std::string::size_type width = 2 * static_cast<std::string::size_type>(byteCount);
  // Fits the field to the width from the right: for 4 bytes, "1F" becomes "0000001F" and a field
  // of 10 digits loses its first two. An empty field becomes all zeros and reads as 0 with
  // success.
  std::string digits = field.size() >= width ? field.substr(field.size() - width)
                                             : std::string(width - field.size(), '0') + field;
  uint64_t result = 0;
  for (char c : digits) {
    int digit = DigitOf(c);
    if (digit < 0) {
      *value = 0;
      return false;
    }
    result = (result << 4) | static_cast<uint64_t>(digit);
  }
  *value = result;
  return true;
}

// Encoding 1 with the bytes of "Hi" gives "00000001:4869"; an empty string ends at the colon.
std::string DebuggerEncodedString(TULOstring s) {
  std::string text = DebuggerHexField(StringEncoding(s), 4);
  text += ':';
  const uint8_t* bytes = StringBytes(&s);
  for (uint32_t i = 0, n = StringLength(s); i < n; ++i) AppendByteDigits(&text, bytes[i]);
  return text;
}

bool ReadDebuggerEncodedString(const std::string& field, TULOstring* result) {
  *result = nullptr;
  std::string::size_type colon = field.find(':');
  uint64_t encoding = 0;
  if (colon == std::string::npos || !ReadDebuggerHexField(field.substr(0, colon), 4, &encoding)) return false;
  // A second colon ends the bytes, and what follows it is ignored.
  std::string::size_type end = field.find(':', colon + 1);
  std::string digits = field.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.pop_back();
  // Rounded up, so an odd last digit fills the upper half of its own byte: "414" gives 0x41 and
  // 0x40.
  std::string bytes((digits.size() + 1) / 2, '\0');
  for (std::string::size_type i = 0; i < digits.size(); ++i) {
    int digit = DigitOf(digits[i]);
    if (digit < 0) return false;
    bytes[i / 2] = static_cast<char>(bytes[i / 2] | (i % 2 ? digit : digit << 4));
  }
  *result = StringFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()),
                            static_cast<TextEncodingCode>(encoding));
  return true;
}

std::vector<std::string> SplitDebuggerFields(const std::string& arguments) {
  std::vector<std::string> fields;
  // Without this test, empty arguments would give one empty field instead of none.
  if (arguments.empty()) return fields;
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type blank = arguments.find(' ', start);
    // Neighbouring blanks give empty fields, so later positions do not shift: "a", two blanks and
    // "b" make three fields.
    fields.push_back(arguments.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) return fields;
    start = blank + 1;
  }
}

}  // namespace kq
