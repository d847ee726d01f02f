// Operations that make new strings from others: conversions, joining, pieces, trimming.
#include <cstring>

#include "kernel/strings/StringRecord.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

// A copy of n bytes of s from start, in s's encoding; the caller keeps start and n inside the text.
TULOstring Piece(TULOstring s, uint32_t start, uint32_t n) {
  return StringFromBytes(StringBytes(&s) + start, n, s->encoding);
}

// Neither part can exceed the longest record, so the sum cannot wrap.
TULOstring JoinBytes(const uint8_t* a, uint32_t lengthA, const uint8_t* b, uint32_t lengthB,
                     TextEncodingCode encoding) {
  // The longest text is 2,147,483,621 bytes, so two of them come to 4,294,967,242, which still
  // fits in 32 bits. The null source asks for a record whose text the copies below fill in; two
  // empty parts give nil and skip them.
  TULOstring joined = StringFromBytes(nullptr, lengthA + lengthB, encoding);
  if (joined) {
    std::memcpy(StringBytes(&joined), a, lengthA);
    std::memcpy(StringBytes(&joined) + lengthA, b, lengthB);
  }
  return joined;
}

TULOstring Join(TULOstring a, TULOstring b, TextEncodingCode encoding) {
  return JoinBytes(StringBytes(&a), StringLength(a), StringBytes(&b), StringLength(b), encoding);
}

bool IsBlank(uint8_t byte) { return byte == ' ' || byte == '\t'; }

}  // namespace

TULOstring StringToUTF8(TULOstring s) {
  const TextEncodingCode encoding = StringEncoding(s);
  // Text of unspecified encoding is shared unconverted and keeps that code, so the result is not
  // necessarily marked UTF-8.
  if (!s || encoding == kEncodingUTF8 || encoding == kEncodingUnspecified) return StringShare(s);
  return ConvertStringEncoding(s, kEncodingUTF8);
}

TULOstring StringToUTF16(TULOstring s) {
  if (!s || s->encoding == kEncodingUTF16) return StringShare(s);
  // ConvertStringEncoding hands back a string of unspecified encoding as it is, so iconv is called
  // directly here, reading the bytes as the system encoding.
  if (s->encoding == kEncodingUnspecified) return IconvConvertString(s, SystemTextEncoding(), kEncodingUTF16);
  return ConvertStringEncoding(s, kEncodingUTF16);
}

TULOstring StringConcat(TULOstring a, TULOstring b) {
  // An empty side adds no bytes and has no say in the encoding. Past these two tests neither
  // handle is nil, so both encodings can be read directly.
  if (StringLength(b) == 0) return StringShare(a);
  if (StringLength(a) == 0) return StringShare(b);
  if (a->encoding == b->encoding) return Join(a, b, a->encoding);
  // Bringing the two to a common encoding may release and replace the handles it is given, so it
  // works on references of its own and the caller's a and b stay valid.
  TULOstring left = StringShare(a);
  TULOstring right = StringShare(b);
  const TextEncodingCode common = CompareStringsAcrossEncodings(&left, &right);
  TULOstring joined = Join(left, right, common);
  StringRelease(left);
  StringRelease(right);
  return joined;
}

TULOstring* StringAppend(TULOstring* a, TULOstring b) {
  // Joining comes before the release because b may be the very record that *a holds.
  TULOstring joined = StringConcat(*a, b);
  StringRelease(*a);
  *a = joined;
  return a;
}

TULOstring* StringAppendCString(TULOstring* handle, const char* text) {
  const uint32_t n = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
  if (n == 0) return handle;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  // C text states no encoding, so its bytes take the encoding of the string they follow, without
  // conversion. The old record is released after the copy, as text may point into it.
  TULOstring joined = *handle ? JoinBytes(StringBytes(handle), StringLength(*handle), bytes, n, (*handle)->encoding)
                              : StringFromBytes(bytes, n, kEncodingUnspecified);
  StringRelease(*handle);
  *handle = joined;
  return handle;
}

TULOstring StringAppendByte(TULOstring s, uint8_t byte) {
  // A byte below 0x80 counts as ASCII: added to nil it gives ASCII, added to UTF-8 it stays UTF-8,
  // added to UTF-16 it gives unspecified. A higher byte makes the encoding unspecified.
  const TextEncodingCode encoding =
      byte < 0x80 ? TextEncodingsCompatible(StringEncoding(s), kEncodingASCII, false) : kEncodingUnspecified;
  return JoinBytes(StringBytes(&s), StringLength(s), &byte, 1, encoding);
}

TULOstring StringLeftBytes(TULOstring s, int32_t n) {
  if (n < 1) return nullptr;
  // This also catches a nil s, whose length is 0, so Piece can read s->encoding.
  if (static_cast<uint32_t>(n) >= StringLength(s)) return StringShare(s);
  return Piece(s, 0, static_cast<uint32_t>(n));
}

TULOstring StringRightBytes(TULOstring s, int32_t n) {
  if (n < 1) return nullptr;
  const uint32_t length = StringLength(s);
  if (static_cast<uint32_t>(n) >= length) return StringShare(s);
  return Piece(s, length - static_cast<uint32_t>(n), static_cast<uint32_t>(n));
}

TULOstring StringMidFrom(TULOstring s, int32_t start) {
  const uint32_t from = start < 0 ? 0 : static_cast<uint32_t>(start);
  const uint32_t length = StringLength(s);
  if (from >= length) return nullptr;
  if (from == 0) return StringShare(s);
  return Piece(s, from, length - from);
}

TULOstring StringMid(TULOstring s, int32_t start, int32_t n) {
  // In 64 bits the sum below cannot overflow, even with both arguments at the lowest int32_t. A
  // negative start uses up part of the count: start -2 with n 5 gives the first 3 bytes.
  int64_t from = start;
  int64_t count = n;
  if (from < 0) {
    count += from;
    from = 0;
  }
  const uint32_t length = StringLength(s);
  if (count < 1 || from >= length) return nullptr;
  if (from == 0 && count == length) return StringShare(s);
  // A count past the end is cut to what is left: "abcde" from 3 for 10 gives the 2 bytes "de".
  const int64_t available = length - from;
  return Piece(s, static_cast<uint32_t>(from), static_cast<uint32_t>(count < available ? count : available));
}

// Trimming cuts once at the final bounds; the result is the same as cutting one blank at a time.
TULOstring StringRTrim(TULOstring s) {
  const uint8_t* text = StringBytes(&s);
  uint32_t end = StringLength(s);
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return StringLeftBytes(s, static_cast<int32_t>(end));
}

TULOstring StringLTrim(TULOstring s) {
  const uint8_t* text = StringBytes(&s);
  const uint32_t length = StringLength(s);
  uint32_t start = 0;
  while (start < length && IsBlank(text[start])) ++start;
  // Text of nothing but blanks leaves start at the length, which gives nil; with no leading blank
  // the same record is shared.
  return StringMidFrom(s, static_cast<int32_t>(start));
}

TULOstring StringTrim(TULOstring s) {
  TULOstring right = StringRTrim(s);
  TULOstring both = StringLTrim(right);
  StringRelease(right);
  return both;
}

}  // namespace kq
