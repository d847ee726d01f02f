/*
 * Checks the counted string record at the level of memory: where text sits in its block, how
 * references are counted, when a write forces a copy, and what a nil handle or a refused request
 * yields. Allocators passed to StringAllocate expose the size asked for and control the block
 * address. Refusals are observed through the recorded assertion reports, which are cleared inside
 * loops so that one report per step can be demanded. The arena offset, the allocator call counter
 * and the reports are static state, so a test sets or clears what it depends on before acting.
 */
#include "kernel/strings/StringRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/strings/ExportedStrings.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using Owned = test::OwnedString;

// Copies the header out because the block may start at an odd address, where reading fields
// through a StringRecord pointer would be a misaligned access.
StringRecord HeaderOf(const void* block) {
  StringRecord header;
  std::memcpy(&header, block, sizeof header);
  return header;
}

// Hands out blocks from a static area at a chosen offset, to see both parities of the block address.
struct OffsetArena {
  alignas(16) static inline uint8_t area[512];
  static inline size_t offset = 0;
  // Kept so a test can check the total block size, which the record itself does not show: 300 text
  // bytes make a request of 326.
  static inline size_t lastRequest = 0;
  static void* Allocate(size_t size) {
    lastRequest = size;
    return area + offset;
  }
};

void* RefusingAllocator(size_t) { return nullptr; }

// Reset by the test before each call; a value still at zero proves that the count was refused
// before any memory was requested.
int gAllocatorCalls = 0;
void* CountingAllocator(size_t size) {
  ++gAllocatorCalls;
  return std::malloc(size);
}

TEST(StringRecordTest, AllocationLaysOutTheRecord) {
  struct Case {
    uint32_t n;
    uint8_t lengthByte;
  };
  // The length byte in front of the text saturates: 255 is the last length it can hold, so 256 and
  // 300 both store 255 and only the length field tells them apart.
  for (const Case& c : {Case{1, 1}, Case{255, 255}, Case{256, 255}, Case{300, 255}}) {
    Owned owned;
    StringAllocate(&owned.s, c.n);
    ASSERT_NE(owned.s, nullptr);
    EXPECT_EQ(owned.s->count, 1u);
    EXPECT_EQ(owned.s->length, c.n);
    // The buffer covers more than the text: one length byte before it and four zero bytes after
    // it, so 300 text bytes give 305.
    EXPECT_EQ(owned.s->bufferSize, c.n + 5);
    EXPECT_EQ(owned.s->encoding, kEncodingUnspecified);
    EXPECT_EQ(owned.s->buffer[0], c.lengthByte);
    const uint8_t* text = StringBytes(&owned.s);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(text) % 2, 0u);
    EXPECT_EQ(std::memcmp(text + c.n, "\0\0\0\0", 4), 0);
  }
}

// The record shifts its buffer by one byte to suit the block. The length byte is at 21 in an even
// block and at 20 in an odd one, so the text after it starts at 22 or 21 and its address is even
// both times.
TEST(StringRecordTest, TextLiesAtAnEvenAddressWhateverTheBlockAddress) {
  for (size_t offset = 0; offset < 4; ++offset) {
    OffsetArena::offset = offset;
    // Static memory starts as zeros, so without this fill the check of the four closing zero bytes
    // would pass even if nobody wrote them.
    std::memset(OffsetArena::area, 0xAA, sizeof OffsetArena::area);
    TULOstring s = nullptr;
    StringAllocate(&s, 300, OffsetArena::Allocate);
    uint8_t* block = OffsetArena::area + offset;
    ASSERT_EQ(reinterpret_cast<uint8_t*>(s), block);
    EXPECT_EQ(OffsetArena::lastRequest, 326u);
    const StringRecord header = HeaderOf(block);
    const size_t lengthByteOffset = static_cast<size_t>(header.buffer - block);
    EXPECT_EQ(lengthByteOffset, offset % 2 ? 20u : 21u) << "offset " << offset;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(header.buffer + 1) % 2, 0u);
    EXPECT_EQ(header.buffer[0], 255);
    EXPECT_EQ(std::memcmp(header.buffer + 1 + 300, "\0\0\0\0", 4), 0);
    // An even block uses its last byte: 21 + 1 + 300 + 4 = 326. An odd one ends at 325 and leaves
    // one byte spare.
    EXPECT_LE(header.buffer + 1 + 300 + 4, block + 326);
    // The block is not from malloc, so the record is dropped without a release.
  }
}

// An empty string has no record of its own; it is the nil handle. A zero count gives nil even when
// the source pointer is valid, and code that reads fields after such a call must expect null.
TEST(StringRecordTest, ZeroBytesGiveNilAndReleaseTheOldRecord) {
  TULOstring s = MakeString("old");
  StringAllocate(&s, 0);
  EXPECT_EQ(s, nullptr);
  s = MakeString("old");
  StringAssignBytes(&s, "x", 0);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(StringFromLiteral(""), nullptr);
  EXPECT_EQ(StringFromLiteral(nullptr), nullptr);
}

TEST(StringRecordTest, CountsThatCannotBeAllocatedLeaveNilAndAreReported) {
  // The counts cover separate limits: the first value above INT32_MAX, one whose sum with the 26
  // extra bytes is exactly UINT32_MAX, and one whose sum would wrap around to a request of just 25
  // bytes.
  for (uint32_t n : {0x80000000u, UINT32_MAX - 26, UINT32_MAX}) {
    test::Asserts().reports.clear();
    gAllocatorCalls = 0;
    TULOstring s = MakeString("old");
    StringAllocate(&s, n, CountingAllocator);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(gAllocatorCalls, 0) << n;
    ASSERT_EQ(test::Asserts().reports.size(), 1u);
    EXPECT_EQ(test::Asserts().reports[0].sourcePath, "Universal/TULOstring");
    EXPECT_EQ(test::Asserts().reports[0].message, "Out of memory");
  }
}

// Here the count is fine and the allocator itself fails. The old text is not kept as a fallback:
// the handle ends up nil, and the report names the block as the failed condition.
TEST(StringRecordTest, FailedAllocationLeavesNilAndIsReported) {
  TULOstring s = MakeString("old");
  StringAllocate(&s, 10, RefusingAllocator);
  EXPECT_EQ(s, nullptr);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].condition, "block");
}

TEST(StringRecordTest, AssignBytesCopiesAndMayTakeTheBytesFromItsOwnRecord) {
  Owned owned(MakeString("hello world"));
  // The source bytes lie inside the record being replaced, so that record has to stay alive until
  // "world" is copied out of it. Releasing it first would read freed memory.
  StringAssignBytes(&owned.s, StringBytes(&owned.s) + 6, 5);
  EXPECT_EQ(BytesOf(owned.s), "world");
  EXPECT_EQ(owned.s->encoding, kEncodingUnspecified);
  StringAssignRecordText(&owned.s, owned.s);
  EXPECT_EQ(BytesOf(owned.s), "world");
}

TEST(StringRecordTest, SharingCountsReferences) {
  Owned a(MakeString("abc"));
  Owned b;
  EXPECT_EQ(StringAssign(&b.s, &a.s), &b.s);
  EXPECT_EQ(b.s, a.s);
  EXPECT_EQ(a.s->count, 2u);
  // Assigning a handle to itself, or assigning a record it already holds, must come out even: one
  // reference gained and one dropped, leaving the count at 2.
  StringAssign(&b.s, &b.s);
  EXPECT_EQ(a.s->count, 2u);
  StringAssign(&b.s, &a.s);  // the same record again
  EXPECT_EQ(a.s->count, 2u);
  EXPECT_EQ(StringAddRef(&a.s), a.s);
  EXPECT_EQ(a.s->count, 3u);
  // Gives back the reference taken by StringAddRef, which no Owned object holds; without it the
  // count would never return to zero.
  StringRelease(a.s);
  TULOstring nil = nullptr;
  EXPECT_EQ(StringAddRef(&nil), nullptr);
  StringRelease(nullptr);
}

TEST(StringRecordTest, ProtectedRecordsAreNeverFreedNorWrittenInPlace) {
  // Another test leaves the offset at an odd value, and this one reads fields directly through the
  // handle, so the record needs an aligned block.
  OffsetArena::offset = 0;
  TULOstring constant = nullptr;
  StringAllocate(&constant, 3, OffsetArena::Allocate);
  std::memcpy(StringBytes(&constant), "abc", 3);
  // Has to precede the first release, because the count starts at 1 and that release already
  // brings it to zero.
  StringProtectRange(OffsetArena::area, sizeof OffsetArena::area);
  for (int i = 0; i < 3; ++i) StringRelease(constant);  // a free here would fail: the block is not from malloc
  EXPECT_EQ(constant->count, 0u);
  constant->count = 1;
  Owned writer;
  // The count goes from 1 to 2 here and back to 1 with the release below, so the writer is the
  // sole holder. An ordinary record would now be written in place; a protected one is still
  // copied, and the writer's move to the copy takes the count to 0.
  StringAssign(&writer.s, &constant);
  StringRelease(constant);
  EXPECT_EQ(constant->count, 1u);
  *StringMutableCharAt(&writer.s, 0) = 'x';
  EXPECT_EQ(BytesOf(writer.s), "xbc");
  EXPECT_EQ(BytesOf(constant), "abc");
  EXPECT_EQ(constant->count, 0u);
  // The exported pair counts the same way, down to zero and no further.
  constant->count = 2;
  EXPECT_EQ(RuntimeLockString(constant), constant);
  EXPECT_EQ(constant->count, 3u);
  for (int i = 0; i < 5; ++i) RuntimeUnlockString(constant);
  EXPECT_EQ(constant->count, 0u);
  EXPECT_EQ(BytesOf(constant), "abc");
}

// Nil is a valid empty string for all of these readers: they return a readable terminator or a
// zero length byte and raise no report.
TEST(StringRecordTest, NilHandlesGiveStaticEmptyTexts) {
  TULOstring nil = nullptr;
  EXPECT_STREQ(StringCString(&nil), "");
  EXPECT_STREQ(StringCStringConst(&nil), "");
  EXPECT_EQ(StringPascalString(&nil)[0], 0);
  EXPECT_EQ(StringPascalStringConst(&nil)[0], 0);
  EXPECT_EQ(StringUTF16Text(&nil)[0], 0);
  EXPECT_EQ(StringRecordLength(nullptr), 0u);
  EXPECT_STREQ(StringRecordCString(nullptr), "");
  EXPECT_EQ(StringRecordPascalString(nullptr)[0], 0);
  EXPECT_EQ(StringCompareCString(&nil, ""), 0);
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(StringRecordTest, ViewsOfARecord) {
  Owned owned(MakeString("abc"));
  EXPECT_EQ(StringPascalString(&owned.s)[0], 3);
  // The Pascal view is no copy. It points at the length byte directly before the text, so both
  // views share the same storage.
  EXPECT_EQ(StringRecordPascalString(owned.s) + 1, StringBytes(&owned.s));
  EXPECT_EQ(StringCompareCString(&owned.s, "abc"), 0);
  EXPECT_LT(StringCompareCString(&owned.s, "abd"), 0);
}

TEST(StringRecordTest, UTF16TextNeedsUTF16) {
  Owned latin(MakeString("ab", kEncodingLatin1));
  // Asking for UTF-16 units of text in another encoding does not convert it; the caller gets an
  // empty text and one report.
  EXPECT_EQ(StringUTF16Text(&latin.s)[0], 0);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].line, 725);
  EXPECT_EQ(test::Asserts().reports[0].condition, "0");

  const uint16_t units[] = {0x41, 0x20AC};
  Owned wide;
  StringFromUTF16Buffer(&wide.s, units, 2);
  EXPECT_EQ(std::memcmp(StringUTF16Text(&wide.s), units, 4), 0);
}

TEST(StringRecordTest, UTF16StringsFromUnitsAndCharacters) {
  Owned s(MakeString("old"));
  StringFromUTF16Buffer(&s.s, nullptr, -1);
  EXPECT_EQ(s.s, nullptr);
  // A null source with a positive count reserves room for three units, 6 bytes, for the caller to
  // fill. A negative count, as above, gives nil.
  StringFromUTF16Buffer(&s.s, nullptr, 3);
  ASSERT_NE(s.s, nullptr);
  EXPECT_EQ(s.s->length, 6u);
  EXPECT_EQ(s.s->encoding, kEncodingUTF16);

  const uint32_t chars[] = {0x41, 0x1F600};
  StringFromUnicodeChars(&s.s, chars, 2);
  // Each character is cut to its low 16 bits, with no surrogate pair: 0x1F600 becomes the unit
  // 0xF600, stored as 00 F6.
  EXPECT_EQ(BytesOf(s.s), std::string("A\0\0\xF6", 4));
  EXPECT_EQ(s.s->encoding, kEncodingUTF16);
  StringFromUnicodeChars(&s.s, chars, 0);
  EXPECT_EQ(s.s, nullptr);
}

TEST(StringRecordTest, StringFromCodePoint) {
  struct Case {
    uint32_t codePoint;
    TextEncodingCode target;
    std::string bytes;
    TextEncodingCode encoding;
  };
  const Case cases[] = {
      {0x41, kEncodingUTF8, "A", kEncodingUTF8},
      {0xE9, kEncodingUTF8, "\xC3\xA9", kEncodingUTF8},
      {0x1F600, kEncodingUTF8, "\xF0\x9F\x98\x80", kEncodingUTF8},
      {0xE9, kEncodingUTF16, std::string("\xE9\0", 2), kEncodingUTF16},
      {0xE9, kEncodingLatin1, "\xE9", kEncodingLatin1},
  };
  for (const Case& c : cases) {
    Owned s(StringFromCodePoint(c.codePoint, c.target));
    EXPECT_EQ(BytesOf(s.s), c.bytes) << std::hex << c.codePoint;
    EXPECT_EQ(StringEncoding(s.s), c.encoding);
  }
  // The value lies beyond the last Unicode code point, 0x10FFFF, and gives nil instead of a
  // substitute character.
  EXPECT_EQ(StringFromCodePoint(0x200000, kEncodingUTF8), nullptr);
}

TEST(StringRecordTest, MutableCharAtCopiesASharedRecord) {
  Owned a(MakeString("abc", kEncodingLatin1));
  Owned b;
  StringAssign(&b.s, &a.s);
  *StringMutableCharAt(&b.s, 1) = 'X';
  EXPECT_EQ(BytesOf(a.s), "abc");
  EXPECT_EQ(BytesOf(b.s), "aXc");
  EXPECT_EQ(b.s->encoding, kEncodingLatin1);
  EXPECT_EQ(a.s->count, 1u);
  // After the copy b holds its record alone, so the next write must keep the same address.
  // Pointers into the text survive a write only in that case.
  StringRecord* own = b.s;
  *StringMutableCharAt(&b.s, 0) = 'Y';
  EXPECT_EQ(b.s, own);
  EXPECT_EQ(BytesOf(b.s), "YXc");
}

TEST(StringRecordTest, MutableCharAtOutsideTheTextGivesAScratchByte) {
  Owned s(MakeString("abc"));
  // Just before the text, just past its last byte, and far enough away that adding the position to
  // the text address would leave the block entirely.
  for (int32_t position : {-1, 3, INT32_MAX}) {
    test::Asserts().reports.clear();
    uint8_t* byte = StringMutableCharAt(&s.s, position);
    const auto* block = reinterpret_cast<uint8_t*>(s.s);
    EXPECT_TRUE(byte < block || byte >= block + 3 + kStringBlockOverhead) << position;
    *byte = 'Z';
    ASSERT_EQ(test::Asserts().reports.size(), 1u);
    EXPECT_EQ(test::Asserts().reports[0].line, 846);
    EXPECT_EQ(test::Asserts().reports[0].condition, "not (pos < 0 || pos >= Length())");
  }
  EXPECT_EQ(BytesOf(s.s), "abc");

  test::Asserts().reports.clear();
  TULOstring nil = nullptr;
  // The loop above wrote 'Z' through the scratch byte, yet position 0 of a nil handle must read as
  // zero, so an earlier stray write may not show through here.
  EXPECT_EQ(*StringMutableCharAt(&nil, 0), 0);
  EXPECT_TRUE(test::Asserts().reports.empty());
  StringMutableCharAt(&nil, 2);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].line, 855);
  EXPECT_EQ(test::Asserts().reports[0].condition, "not pos");
  EXPECT_EQ(nil, nullptr);
}

TEST(StringRecordTest, SingleByteText) {
  struct Case {
    std::string bytes;
    TextEncodingCode encoding;
    bool singleByte;
  };
  // Both the bytes and the encoding decide. UTF-8 passes while its bytes stay below 0x80, whereas
  // UTF-16 and the code 0x1FF fail even for plain "ab".
  const Case cases[] = {
      {"", kEncodingASCII, true},
      {"abc", kEncodingUTF8, true},
      {"ab\xE9", kEncodingLatin1, false},
      {"ab", kEncodingUTF16, false},
      {"ab", 0x1FF, false},
  };
  for (const Case& c : cases) {
    Owned s(MakeString(c.bytes, c.encoding));
    EXPECT_EQ(StringIsSingleByteText(&s.s), c.singleByte) << c.bytes;
  }
}

TEST(StringRecordTest, UpperCaseTable) {
  // The table also maps bytes from 0x80, such as 0x87 to 0xE7, so it folds more than
  // StringCompareNoCase, which treats those two as different.
  const std::pair<uint8_t, uint8_t> pairs[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'{', '{'}, {0x87, 0xE7},
                                               {0x9F, 0x86}, {0xF5, 0x49}, {0xE7, 0xE7}, {0xFF, 0xFF}};
  for (const auto& [lower, upper] : pairs) EXPECT_EQ(UpperCaseTable[lower], upper) << int(lower);
}

}  // namespace
}  // namespace kq
