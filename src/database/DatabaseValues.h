// The forms of one column value that an engine hands out as bytes, a type
// code and a length: its text and its Variant.
#pragma once

#include <cstdint>
#include <string>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The value's text (one reference, the caller's); empty for NULL, nil for a
// code without one or a value without bytes.
TULOstring DatabaseValueText(const void* bytes, uint8_t type, uint32_t length);

// Infinity in SQL text: a number too large for a double, which SQL engines
// read back as infinity.
std::string SQLInfinityText(bool negative);

// The value's text as an engine reads it back to the same value: floats in
// full, where DatabaseValueText rounds them for display. False for NULL,
// NaN and codes without a value, which equal nothing.
bool DatabaseValueExactText(const void* bytes, uint8_t type, uint32_t length, TULOstring* text);

// The value as a Variant (one reference, the caller's); nil for NULL and
// codes without one.
RuntimeObjectHeader* DatabaseValueVariant(const void* bytes, uint8_t type, uint32_t length);

}  // namespace kq
