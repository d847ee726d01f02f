// Three-way comparisons of strings, exactly and ignoring letter case.
#include "kernel/strings/StringRecord.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {
namespace {

struct UpperCasePair {
  uint8_t lower;
  uint8_t upper;
};

// The Mac Roman lower-case letters that have an upper-case form.
constexpr UpperCasePair kMacRomanUpperCase[] = {
    {0x87, 0xE7}, {0x88, 0xCB}, {0x89, 0xE5}, {0x8A, 0x80}, {0x8B, 0xCC}, {0x8C, 0x81}, {0x8D, 0x82}, {0x8E, 0x83},
    {0x8F, 0xE9}, {0x90, 0xE6}, {0x91, 0xE8}, {0x92, 0xEA}, {0x93, 0xED}, {0x94, 0xEB}, {0x95, 0xEC}, {0x96, 0x84},
    {0x97, 0xEE}, {0x98, 0xF1}, {0x99, 0xEF}, {0x9A, 0x85}, {0x9B, 0xCD}, {0x9C, 0xF2}, {0x9D, 0xF4}, {0x9E, 0xF3},
    {0x9F, 0x86}, {0xBE, 0xAE}, {0xBF, 0xAF}, {0xCF, 0xCE}, {0xD8, 0xD9}, {0xF5, 0x49},
};

struct ByteTable {
  uint8_t bytes[256];
};

constexpr ByteTable MakeUpperCaseTable() {
  ByteTable table{};
  for (int i = 0; i < 256; ++i) table.bytes[i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 'a' + 'A' : i);
  for (const UpperCasePair& pair : kMacRomanUpperCase) table.bytes[pair.lower] = pair.upper;
  return table;
}

constexpr ByteTable kUpperCase = MakeUpperCaseTable();

int Sign(int value) { return (value > 0) - (value < 0); }

uint8_t FoldedAsciiLetter(uint8_t byte) { return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte; }

// Byte strings with lengths, whatever the lengths: the first differing byte
// (after the fold, read unsigned) decides, else the shorter sorts first. One
// rule for every length keeps the order total, so that the same rows always
// sort the same way.
template <typename Fold>
int32_t CompareFoldedBytes(const uint8_t* a, uint32_t lengthA, const uint8_t* b, uint32_t lengthB, Fold fold) {
  const uint32_t shorter = lengthA < lengthB ? lengthA : lengthB;
  for (uint32_t i = 0; i < shorter; ++i) {
    if (const int order = fold(a[i]) - fold(b[i])) return Sign(order);
  }
  return Sign((lengthA > lengthB) - (lengthA < lengthB));
}

using ByteComparison = int32_t (*)(const uint8_t*, uint32_t, const uint8_t*, uint32_t);

// Strings in different encodings are compared in the one they are brought to.
int32_t CompareStrings(TULOstring a, TULOstring b, ByteComparison compareBytes) {
  if (a == b) return 0;
  const TextEncodingCode encodingA = StringEncoding(a);
  const TextEncodingCode encodingB = StringEncoding(b);
  if (encodingA == encodingB || encodingA == kEncodingUnspecified || encodingB == kEncodingUnspecified) {
    return compareBytes(StringBytes(&a), StringLength(a), StringBytes(&b), StringLength(b));
  }
  TULOstring left = StringShare(a);
  TULOstring right = StringShare(b);
  CompareStringsAcrossEncodings(&left, &right);
  const int32_t result = compareBytes(StringBytes(&left), StringLength(left), StringBytes(&right), StringLength(right));
  StringRelease(left);
  StringRelease(right);
  return result;
}

}  // namespace

const uint8_t (&UpperCaseTable)[256] = kUpperCase.bytes;

// Every byte counts, a zero byte included.
int32_t CompareBytesWithLength(const uint8_t* a, uint32_t lengthA, const uint8_t* b, uint32_t lengthB) {
  return CompareFoldedBytes(a, lengthA, b, lengthB, [](uint8_t byte) { return byte; });
}

// Only the ASCII letters fold, at every length: texts equal ignoring case are
// exactly those of one length whose bytes match but for ASCII letter case.
int32_t CompareBytesNoCase(const uint8_t* a, uint32_t lengthA, const uint8_t* b, uint32_t lengthB) {
  return CompareFoldedBytes(a, lengthA, b, lengthB, FoldedAsciiLetter);
}

int32_t StringCompareBinary(TULOstring a, TULOstring b) { return CompareStrings(a, b, CompareBytesWithLength); }

int32_t StringCompareNoCase(TULOstring a, TULOstring b) { return CompareStrings(a, b, CompareBytesNoCase); }

}  // namespace kq
