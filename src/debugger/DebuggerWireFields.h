// The field encodings inside a debugger line's arguments: fixed-width
// upper-case hexadecimal numbers and hexadecimal-escaped strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/strings/StringRecord.h"

namespace kq {

// byteCount 1, 2, 4 or 8: 2, 4, 8 or 16 digits, most significant first.
std::string DebuggerHexField(uint64_t value, int byteCount);

// Upper-case hexadecimal without leading zeros, at least one digit.
std::string DebuggerShortHexField(uint32_t value);

// A shorter field is padded on the left with "0", a longer one keeps its last
// digits. False (and 0) when a kept character is not one of 0-9, A-F.
bool ReadDebuggerHexField(const std::string& field, int byteCount, uint64_t* value);

// The encoding as 8 digits, ":", then two digits per byte, unconverted.
std::string DebuggerEncodedString(TULOstring s);

// The inverse of DebuggerEncodedString; trailing white space of the digits is
// ignored and an odd last digit is a byte's high half. Returns false (and a
// nil string) when the field has no ":" or a digit is not hexadecimal.
bool ReadDebuggerEncodedString(const std::string& field, TULOstring* result);

// Fields separated by single blanks; an empty text has no fields.
std::vector<std::string> SplitDebuggerFields(const std::string& arguments);

}  // namespace kq
