// The run-time's string: a handle (TULOstring) points to one reference-counted
// record that compiled code reads and writes directly, so its layout is fixed.
// A nil handle is the empty string everywhere.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

struct StringRecord {
  uint32_t count;        // references; the block is freed when a release brings it to 0
  uint8_t* buffer;       // the length byte; the text starts at buffer + 1
  uint32_t bufferSize;   // length + 5
  uint32_t length;       // text bytes
  TextEncodingCode encoding;
  // then: optional alignment byte, length byte, text (even address), four zero bytes
};

static_assert(sizeof(void*) == 4 && sizeof(long) == 4, "the run-time is 32-bit");
static_assert(sizeof(StringRecord) == 20, "string record header");
static_assert(offsetof(StringRecord, count) == 0 && offsetof(StringRecord, buffer) == 4 &&
                  offsetof(StringRecord, bufferSize) == 8 && offsetof(StringRecord, length) == 12 &&
                  offsetof(StringRecord, encoding) == 16,
              "string record fields");

using TULOstring = StringRecord*;
using StringAllocator = void* (*)(size_t);

constexpr uint32_t kStringBlockOverhead = 26;  // header, alignment, length byte, four zeros
// Lengths are signed 32-bit numbers to the language, and n + 26 must not wrap.
constexpr uint32_t kLongestStringLength = 0x7FFFFFFF - kStringBlockOverhead;

// Core record operations: handles are passed by pointer and the old record is released.
void StringAllocate(TULOstring* handle, uint32_t n, StringAllocator allocator = nullptr);
void StringAssignBytes(TULOstring* handle, const void* bytes, uint32_t n);
void StringAssignRecordText(TULOstring* handle, const StringRecord* record);
StringRecord* StringAddRef(TULOstring* handle);
TULOstring* StringAssign(TULOstring* destination, const TULOstring* source);
void StringRelease(StringRecord* record);
void StringFromUTF16Buffer(TULOstring* handle, const uint16_t* units, int32_t count);
void StringFromUnicodeChars(TULOstring* handle, const uint32_t* chars, uint32_t count);
TULOstring StringFromCodePoint(uint32_t codePoint, TextEncodingCode target);
void StringModuleInit();

// Records inside this range (string constants of a loaded application) are never freed.
void StringProtectRange(const void* begin, size_t size);

// Views of the text; never nil.
char* StringCString(const TULOstring* handle);
uint8_t* StringBytes(const TULOstring* handle);
const char* StringCStringConst(const TULOstring* handle);
char* StringRecordCString(const StringRecord* record);
uint32_t StringRecordLength(const StringRecord* record);
uint8_t* StringPascalString(const TULOstring* handle);
const uint8_t* StringPascalStringConst(const TULOstring* handle);
uint8_t* StringRecordPascalString(const StringRecord* record);
const uint16_t* StringUTF16Text(const TULOstring* handle);
uint8_t* StringMutableCharAt(TULOstring* handle, int32_t position);
bool StringIsSingleByteText(const TULOstring* handle);
int StringCompareCString(const TULOstring* handle, const char* text);

inline uint32_t StringLength(TULOstring s) { return s ? s->length : 0; }
inline TextEncodingCode StringEncoding(TULOstring s) { return s ? s->encoding : kEncodingASCII; }

// Value operations: each returns a new handle owning one reference.
TULOstring StringToUTF8(TULOstring s);
TULOstring StringToUTF16(TULOstring s);
TULOstring StringConcat(TULOstring a, TULOstring b);
TULOstring* StringAppend(TULOstring* a, TULOstring b);
TULOstring* StringAppendCString(TULOstring* handle, const char* text);
TULOstring StringAppendByte(TULOstring s, uint8_t byte);
TULOstring StringLeftBytes(TULOstring s, int32_t n);
TULOstring StringRightBytes(TULOstring s, int32_t n);
TULOstring StringMidFrom(TULOstring s, int32_t start);
TULOstring StringMid(TULOstring s, int32_t start, int32_t n);
TULOstring StringRTrim(TULOstring s);
TULOstring StringLTrim(TULOstring s);
TULOstring StringTrim(TULOstring s);
int32_t StringCompareBinary(TULOstring a, TULOstring b);
int32_t StringCompareNoCase(TULOstring a, TULOstring b);

// Byte-string comparisons with lengths, shared with the utilities.
int32_t CompareBytesWithLength(const uint8_t* a, uint32_t lengthA, const uint8_t* b, uint32_t lengthB);
int32_t CompareBytesNoCase(const uint8_t* a, uint32_t lengthA, const uint8_t* b, uint32_t lengthB);

// Upper-case forms of ASCII and Mac Roman letters; every other byte maps to itself.
extern const uint8_t (&UpperCaseTable)[256];

// A string made from a literal or C text: encoding ASCII (0x600); nil for "".
TULOstring StringFromLiteral(const char* text);

// One more reference to the same record (nil stays nil), for returning a string as it is.
TULOstring StringShare(TULOstring s);

// A new string holding a copy of n bytes with the given encoding; nil for n = 0.
TULOstring StringFromBytes(const void* bytes, uint32_t n, TextEncodingCode encoding);

// As StringFromBytes, but where memory for the string cannot be had, *made is
// nil and the answer false, with no report: for callers that report it as
// their own failure.
bool StringTryFromBytes(const void* bytes, uint32_t n, TextEncodingCode encoding, TULOstring* made);

// Shortens a record in place to n bytes (n at most its length), keeping the
// length byte, buffer size and four zero bytes consistent.
void StringRecordTruncate(StringRecord* record, uint32_t n);

}  // namespace kq
