// Values of code 18 name a string that the engine may free as soon as the
// value is released. Ordering and grouping keep such a value past that
// point, so they keep the string's text and encoding instead, and make a
// string of them again when the value is handed out. The text is kept in
// UTF-8 whatever encoding the string was in, so that one text compares and
// groups as one; a string whose encoding is unknown, or whose bytes do not
// convert, keeps its own bytes and encoding.
#pragma once

#include <cstdint>
#include <vector>

#include "database/SQLValueOrder.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The handle that the engine's bytes point at, kept as an encoding and the
// text in it; a value too short for a handle, or a nil handle, keeps nothing.
void SQLKeepStringHandle(const void* bytes, uint32_t length, SQLValue* value);
// The same bytes appended to others.
void SQLAppendStringHandle(const void* bytes, uint32_t length, std::string* to);

// A new string (one reference, the caller's) of a value kept as above; nil
// for a value that kept nothing.
TULOstring SQLStringOfValue(const SQLValueView& value);

// A kept value handed out as an engine's entry hands it out: a code-18 value
// by the handle of a string made again from it into *string when first asked
// for, which the caller keeps until another row is read.
void SQLHandOutValue(const SQLValueView& value, TULOstring* string, const void** bytes, uint8_t* type,
                     uint32_t* length);
// Releases the strings made so, and forgets them.
void SQLReleaseStrings(std::vector<TULOstring>* strings);

}  // namespace kq
