// StrComp and the comparison behind the string operators and sorting.
#include <algorithm>
#include <cstring>

#include "lang/StringFunctions.h"
#include "lang/StringFunctionsTables.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

// Reduces any difference to -1, 0 or 1, since memcmp and strcmp promise only the sign of their
// result.
int32_t Sign(int value) { return (value > 0) - (value < 0); }

// Compares raw bytes without regard to either encoding. The common length is compared first, so
// "ab" sorts before "abc", and byte 0x80 sorts after 0x7F because memcmp takes bytes as unsigned.
int32_t CompareUnsignedBytes(TULOstring a, TULOstring b) {
  const int order = std::memcmp(StringBytes(&a), StringBytes(&b), std::min(a->length, b->length));
  if (order != 0) return Sign(order);
  return Sign((a->length > b->length) - (a->length < b->length));
}

// The letters of the encoding fold to lower case, as the ASCII letters of
// every text do; the first differing byte decides, else the shorter sorts
// first.
int32_t CompareBytesIgnoringCase(TULOstring a, TULOstring b, TextEncodingCode encoding) {
  const uint8_t* lower = ByteCaseTableFor(encoding).lower;
  const uint8_t* left = StringBytes(&a);
  const uint8_t* right = StringBytes(&b);
  const uint32_t shorter = std::min(a->length, b->length);
  for (uint32_t i = 0; i < shorter; ++i) {
    // "ABC" against "abd" is equal for two bytes; then "c" minus "d" gives -1.
    if (const int order = lower[left[i]] - lower[right[i]]) return Sign(order);
  }
  return Sign((a->length > b->length) - (a->length < b->length));
}

// The caller vouches that both texts are in the given encoding; it is not checked here.
int32_t CompareInEncoding(TULOstring a, TULOstring b, TextEncodingCode encoding, bool ignoreCase) {
  switch (encoding) {
    case kEncodingUTF8:
      return UnicodeCompareUTF8(StringBytes(&a), a->length, StringBytes(&b), b->length, ignoreCase);
    case kEncodingUTF16:
      return UnicodeCompareUTF16(StringUTF16Text(&a), a->length, StringUTF16Text(&b), b->length, ignoreCase);
    default:
      if (ignoreCase) return CompareBytesIgnoringCase(a, b, encoding);
      return Sign(std::strcmp(StringCStringConst(&a), StringCStringConst(&b)));
  }
}

// Both strings are first brought to one encoding.
int32_t CompareAsText(TULOstring a, TULOstring b, bool ignoreCase) {
  if (a->encoding == b->encoding) return CompareInEncoding(a, b, a->encoding, ignoreCase);
  // The conversion works on the handles and may replace them, so it gets references of its own and
  // the caller's borrowed strings stay as they are. Both are released after the comparison.
  TULOstring left = StringShare(a);
  TULOstring right = StringShare(b);
  const TextEncodingCode common = CompareStringsAcrossEncodings(&left, &right);
  const int32_t order = CompareInEncoding(left, right, common, ignoreCase);
  StringRelease(left);
  StringRelease(right);
  return order;
}

}  // namespace

int32_t StringStrCompare(TULOstring a, TULOstring b, int32_t mode) {
  // The same record, or nil twice, is equal without a look at the text. After that a nil string
  // sorts before one that is not nil, and the comparisons below can rely on two real records.
  if (a == b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  return mode == 0 ? CompareUnsignedBytes(a, b) : CompareAsText(a, b, false);
}

// Treats nil as StringStrCompare does, so that both orders agree on where nil strings go.
int32_t RuntimeStringCompare(TULOstring a, TULOstring b) {
  if (a == b) return 0;
  if (!a) return -1;
  if (!b) return 1;
  return CompareAsText(a, b, true);
}

}  // namespace kq
