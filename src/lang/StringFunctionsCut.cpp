// Left, Right and Mid: bytes in the byte forms; code points of UTF-8 text and
// 16-bit units of UTF-16 text in the character forms.
#include <algorithm>
#include <climits>

#include "lang/StringFunctions.h"
#include "kernel/strings/Unicode.h"

namespace kq {
namespace {

// Positions and counts are widened so that 1-based starts and doubled UTF-16
// counts near the ends of the 32-bit range cannot wrap.
int32_t ClampedCount(int64_t count) { return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)); }

TULOstring BytesFrom(TULOstring s, int64_t from) {
  return StringMidFrom(s, static_cast<int32_t>(std::clamp<int64_t>(from, 0, INT32_MAX)));
}

// A start before the text shortens the count by the bytes it misses.
TULOstring BytesBetween(TULOstring s, int64_t from, int64_t count) {
  if (from < 0) {
    count += from;
    from = 0;
  }
  if (count < 1 || from >= StringLength(s)) return nullptr;
  return StringMid(s, static_cast<int32_t>(from), ClampedCount(count));
}

// Byte offset after advancing count characters from byte offset from.
int32_t UTF8OffsetAfter(TULOstring s, int32_t from, int64_t count) {
  const uint8_t* begin = StringBytes(&s);
  const uint8_t* cursor = begin + from;
  UTF8AdvanceChars(&cursor, begin + StringLength(s), ClampedCount(count));
  return static_cast<int32_t>(cursor - begin);
}

int32_t UTF8OffsetBeforeLast(TULOstring s, int32_t count) {
  const uint8_t* begin = StringBytes(&s);
  const uint8_t* cursor = begin + StringLength(s);
  UTF8RetreatChars(&cursor, begin, count);
  return static_cast<int32_t>(cursor - begin);
}

}  // namespace

TULOstring StringLeft(TULOstring s, int32_t count) { return StringLeftBytes(s, count); }

TULOstring StringRight(TULOstring s, int32_t count) { return StringRightBytes(s, count); }

TULOstring StringMid2(TULOstring s, int32_t start) { return BytesFrom(s, int64_t{start} - 1); }

TULOstring StringMid3(TULOstring s, int32_t start, int32_t count) { return BytesBetween(s, int64_t{start} - 1, count); }

TULOstring StringDBCSLeft(TULOstring s, int32_t count) {
  if (!s || count < 1) return nullptr;
  switch (s->encoding) {
    case kEncodingUTF8:
      return StringLeftBytes(s, UTF8OffsetAfter(s, 0, count));
    case kEncodingUTF16:
      return StringLeftBytes(s, ClampedCount(2 * int64_t{count}));
    default:
      return StringLeftBytes(s, count);
  }
}

TULOstring StringDBCSRight(TULOstring s, int32_t count) {
  if (!s || count < 1) return nullptr;
  switch (s->encoding) {
    case kEncodingUTF8:
      return StringMidFrom(s, UTF8OffsetBeforeLast(s, count));
    case kEncodingUTF16:
      return StringRightBytes(s, ClampedCount(2 * int64_t{count}));
    default:
      return StringRightBytes(s, count);
  }
}

TULOstring StringDBCSMid2(TULOstring s, int32_t start) {
  if (!s) return nullptr;
  const int64_t skipped = std::max<int64_t>(int64_t{start} - 1, 0);
  switch (s->encoding) {
    case kEncodingUTF8:
      return StringMidFrom(s, UTF8OffsetAfter(s, 0, skipped));
    case kEncodingUTF16:
      return BytesFrom(s, 2 * skipped);
    default:
      return BytesFrom(s, skipped);
  }
}

TULOstring StringDBCSMid3(TULOstring s, int32_t start, int32_t count) {
  if (!s || count < 1) return nullptr;
  int64_t skipped = int64_t{start} - 1;
  int64_t taken = count;
  if (skipped < 0) {
    taken += skipped;
    skipped = 0;
  }
  switch (s->encoding) {
    case kEncodingUTF8: {
      const int32_t from = UTF8OffsetAfter(s, 0, skipped);
      return BytesBetween(s, from, UTF8OffsetAfter(s, from, taken) - from);
    }
    case kEncodingUTF16:
      return BytesBetween(s, 2 * skipped, 2 * taken);
    default:
      return BytesBetween(s, skipped, taken);
  }
}

}  // namespace kq
