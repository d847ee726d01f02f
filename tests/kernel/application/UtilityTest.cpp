/*
 * Checks the helpers for C strings, Pascal strings, raw memory, number parsing, value-to-string
 * conversion, rectangles and index-based sorting. Apart from the sorts, the cases call a helper
 * with literal input and compare the exact result, including results for null and empty input. The
 * sort cases give the sorter no data, only indexes: callbacks or a delegate look the values up and
 * swap them, and std::sort supplies the expected order. Strings made by the conversion helpers
 * have to be released, which TextOf does for those passed to it.
 */
#include "kernel/application/Utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "kernel/containers/Sorting.h"
#include "kernel/strings/ValueStrings.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

// Gives up the caller's reference, so a string must not be used or released after it was passed
// here.
std::string TextOf(TULOstring s) {
  // The length is passed explicitly because the text may contain zero bytes; building from the
  // pointer alone would stop at the first one.
  std::string text(StringCStringConst(&s), StringLength(s));
  StringRelease(s);
  return text;
}

Rect MakeRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  Rect r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

TEST(UtilityCString, CopyAndAppend) {
  char buffer[16];
  EXPECT_EQ(CStringCopy(buffer, "ab"), buffer);
  // The result points at the terminator, here buffer + 5, so a further append could start there
  // without scanning the text again.
  char* end = CStringAppend(buffer, "cde");
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(end, buffer + 5);
  EXPECT_EQ(*end, '\0');
  EXPECT_EQ(CStringLength(buffer), 5u);
  EXPECT_EQ(CStringLength(nullptr), 0u);
}

// The comparison without case accepts null and orders it before the empty string; two nulls are
// equal.
TEST(UtilityCString, Comparisons) {
  EXPECT_LT(CStringCompare("abc", "abd"), 0);
  EXPECT_EQ(CStringCompare("abc", "abc"), 0);
  EXPECT_EQ(CStringCompareNoCase("System", "SYSTEM"), 0);
  EXPECT_GT(CStringCompareNoCase("b", "A"), 0);
  EXPECT_LT(CStringCompareNoCase(nullptr, ""), 0);
  EXPECT_GT(CStringCompareNoCase("", nullptr), 0);
  EXPECT_EQ(CStringCompareNoCase(nullptr, nullptr), 0);
}

TEST(UtilityCString, UpperCaseByteFollowsTheTable) {
  EXPECT_EQ(UpperCaseByte('a'), 'A');
  EXPECT_EQ(UpperCaseByte('Z'), 'Z');
  EXPECT_EQ(UpperCaseByte('1'), '1');
}

TEST(UtilityPString, CopyTakesTheLengthByte) {
  // The leading 3 counts the characters after it, so four bytes are copied in all. The fifth byte
  // of the destination keeps its 9, which shows that nothing is written past the text.
  const uint8_t source[] = {3, 'a', 'b', 'c', 'x'};
  uint8_t destination[5] = {9, 9, 9, 9, 9};
  PStringCopy(destination, source);
  EXPECT_EQ(std::memcmp(destination, source, 4), 0);
  EXPECT_EQ(destination[4], 9);
}

TEST(UtilityMemory, MoveZeroFill) {
  char text[] = "abcdef";
  // Source and destination overlap. Copying upwards byte by byte would spread the first letter and
  // give "aaaaef" instead of "aabcef".
  MemMove(text + 1, text, 3);
  EXPECT_STREQ(text, "aabcef");
  MemFill(text, 'z', 2);
  EXPECT_STREQ(text, "zzbcef");
  MemZero(text + 3, 3);
  EXPECT_STREQ(text, "zzb");
}

TEST(UtilityMemory, FindByteSequence) {
  const auto* buffer = reinterpret_cast<const uint8_t*>("xxabxab");
  // "ab" occurs at 2 and at 5, and the first match wins. An empty pattern matches at 0 even when
  // its pointer is null.
  EXPECT_EQ(FindByteSequence(buffer, 7, reinterpret_cast<const uint8_t*>("ab"), 2), 2);
  EXPECT_EQ(FindByteSequence(buffer, 7, reinterpret_cast<const uint8_t*>("ba"), 2), -1);
  EXPECT_EQ(FindByteSequence(buffer, 7, nullptr, 0), 0);
  EXPECT_EQ(FindByteSequence(nullptr, 0, reinterpret_cast<const uint8_t*>("a"), 1), -1);
}

TEST(UtilityParse, Integers) {
  // Leading spaces are skipped but a tab is not, a sign must stand directly before its digits, and
  // parsing ends at the first other character. Text without a number gives 0, so callers can't
  // tell it from a real zero.
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {{"  42abc", 42}, {"-17", -17}, {"+8", 8}, {"", 0}, {"x1", 0}, {"- 1", 0},
               {"\t5", 0},      {"9223372036854775807", INT64_MAX}, {"-9223372036854775808", INT64_MIN}};
  for (const Case& c : cases) EXPECT_EQ(ParseInt64(c.text), c.value) << c.text;
  EXPECT_EQ(ParseInt64(nullptr), 0);
  // 4294967297 is 2^32 + 1; the 32-bit result keeps the low half, which is 1, and does not clamp
  // to the largest value.
  EXPECT_EQ(ParseInt32("4294967297"), 1);
  EXPECT_EQ(ParseInt32("-5"), -5);
}

TEST(UtilityParse, IntegersWithinALength) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(" 12345");
  // The length counts the leading space too: three bytes are " 12", and one byte is the space
  // alone, which gives 0.
  EXPECT_EQ(ParseInt64Bytes(bytes, 3), 12);
  EXPECT_EQ(ParseInt64Bytes(bytes, 1), 0);
  EXPECT_EQ(ParseInt64Bytes(bytes, 0), 0);
  EXPECT_EQ(ParseInt64Bytes(nullptr, 4), 0);
}

TEST(UtilityParse, Doubles) {
  EXPECT_EQ(ParseDoubleC("  2.5e3xyz"), 2500.0);
  EXPECT_EQ(ParseDoubleC("-0.125"), -0.125);
  EXPECT_EQ(ParseDoubleC("abc"), 0.0);
  EXPECT_EQ(ParseDoubleC(nullptr), 0.0);
}

TEST(ValueStrings, Numbers) {
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum can't be
  // spelled as one int literal.
  EXPECT_EQ(TextOf(Int32ToString(-2147483647 - 1)), "-2147483648");
  EXPECT_EQ(TextOf(Int64ToString(INT64_MIN)), "-9223372036854775808");
  EXPECT_EQ(TextOf(UInt64ToString(UINT64_MAX)), "18446744073709551615");
  EXPECT_EQ(TextOf(DoubleToPrintfString(1.5, false)), "1.5");
  EXPECT_EQ(TextOf(DoubleToPrintfString(1.5, true)), "1.500000e+00");
  EXPECT_EQ(TextOf(UInt32ToHexString(0x51)), "00000051");
  EXPECT_EQ(TextOf(UInt32ToHexString(0xABCDEF12)), "ABCDEF12");
  TULOstring s = Int32ToString(7);
  EXPECT_EQ(StringEncoding(s), kEncodingASCII);
  StringRelease(s);
}

TEST(ValueStrings, FourCharCodes) {
  TULOstring code = FourCharCodeToString(0x54455854);  // TEXT
  EXPECT_EQ(StringEncoding(code), kEncodingMacRoman);
  // Read the code before TextOf, which releases the string.
  EXPECT_EQ(StringToFourCharCode(code), 0x54455854u);
  EXPECT_EQ(TextOf(code), "TEXT");
  // Three bytes are no full code, so the result is 0, the same as for a null string.
  TULOstring shortCode = StringFromLiteral("abc");
  EXPECT_EQ(StringToFourCharCode(shortCode), 0u);
  StringRelease(shortCode);
  EXPECT_EQ(StringToFourCharCode(nullptr), 0u);
  // Code 0 becomes four zero bytes, not an empty string.
  EXPECT_EQ(TextOf(FourCharCodeToString(0)), std::string(4, '\0'));
}

TEST(ValueStrings, FourCharCodeOfConvertedText) {
  // "é" in UTF-8 becomes one byte in encoding 0, leaving four bytes.
  TULOstring s = StringFromBytes("ab\xC3\xA9x", 5, kEncodingUTF8);
  // The bytes are 61, 62, 8E and 78: the two UTF-8 bytes of the accented letter became the single
  // byte 8E.
  EXPECT_EQ(StringToFourCharCode(s), 0x61628E78u);
  StringRelease(s);
}

TEST(ValueStrings, ValueBytesMostSignificantFirst) {
  EXPECT_EQ(TextOf(UInt16ToCharString(0x4142)), "AB");
  EXPECT_EQ(TextOf(UInt32ToCharString(0x41424344)), "ABCD");
}

TEST(UtilityRect, InsideAndSmaller) {
  Rect outer = MakeRect(0, 0, 100, 50);
  // Inner shares the right edge 100 with outer and still counts as inside; 101 is the first value
  // that sticks out.
  Rect inner = MakeRect(10, 10, 100, 20);
  Rect sticking = MakeRect(10, 10, 101, 20);
  EXPECT_TRUE(RectInsideRect(&inner, &outer));
  EXPECT_TRUE(RectInsideRect(&outer, &outer));
  EXPECT_FALSE(RectInsideRect(&sticking, &outer));
  EXPECT_TRUE(RectSmallerThan(&inner, &outer));
  // It is 100 wide like outer but only 10 high, so one smaller side is not enough: both must be
  // strictly smaller.
  Rect asWide = MakeRect(0, 10, 100, 20);
  EXPECT_FALSE(RectSmallerThan(&asWide, &outer));
  Rect small = MakeRect(0, 0, 99, 49);
  EXPECT_TRUE(RectSmallerThan(&small, &outer));
  EXPECT_FALSE(RectSmallerThan(&outer, &outer));
}

// Passed as the user data of the callback sort; the compare count lets a test put a bound on the
// work done.
struct SortedInts {
  std::vector<int32_t> values;
  int compares = 0;
};

int32_t CompareInts(int32_t a, int32_t b, void* userData) {
  auto* data = static_cast<SortedInts*>(userData);
  ++data->compares;
  // Subtracting the two values could overflow for inputs far apart; the difference of the two
  // tests is always -1, 0 or 1.
  return (data->values[a] > data->values[b]) - (data->values[a] < data->values[b]);
}

void SwapInts(int32_t a, int32_t b, void* userData) {
  auto& values = static_cast<SortedInts*>(userData)->values;
  std::swap(values[a], values[b]);
}

// Does the same job as the two callbacks, but through virtual calls and without counting.
class IntDelegate final : public SortDelegate {
 public:
  explicit IntDelegate(std::vector<int32_t> v) : values(std::move(v)) {}
  int32_t Compare(int32_t a, int32_t b) override { return (values[a] > values[b]) - (values[a] < values[b]); }
  void Swap(int32_t a, int32_t b) override { std::swap(values[a], values[b]); }
  std::vector<int32_t> values;
};

std::vector<std::vector<int32_t>> SortInputs() {
  // The fixed seed makes each run sort the same numbers, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<std::vector<int32_t>> inputs = {{}, {1}, {2, 1}, {3, 1, 2}, {5, 4, 3, 2, 1}, std::vector<int32_t>(100, 4)};
  std::vector<int32_t> ascending(300), few(1000), wide(1000);
  for (int32_t i = 0; i < 300; ++i) ascending[i] = i;
  for (int32_t& v : few) v = static_cast<int32_t>(random() % 3);
  for (int32_t& v : wide) v = static_cast<int32_t>(random());
  inputs.push_back(ascending);
  inputs.push_back(few);
  inputs.push_back(wide);
  return inputs;
}

std::vector<int32_t> Sorted(std::vector<int32_t> values) {
  std::sort(values.begin(), values.end());
  return values;
}

TEST(SortWithCallbacks, SortsTheHalfOpenRange) {
  for (const std::vector<int32_t>& input : SortInputs()) {
    SortedInts data{input};
    SortWithCallbacks(0, static_cast<int32_t>(input.size()), CompareInts, SwapInts, &data);
    EXPECT_EQ(data.values, Sorted(input)) << input.size();
  }
  // The 9 and the 0 lie just outside the range 1 to 4 and would move if either bound were taken
  // wrongly.
  SortedInts part{{9, 3, 2, 1, 0}};
  SortWithCallbacks(1, 4, CompareInts, SwapInts, &part);
  EXPECT_EQ(part.values, (std::vector<int32_t>{9, 1, 2, 3, 0}));
}

TEST(SortWithCallbacks, EqualItemsDoNotMakeItQuadratic) {
  SortedInts data{std::vector<int32_t>(4096, 1)};
  SortWithCallbacks(0, 4096, CompareInts, SwapInts, &data);
  // The limit is 81920 compares. Comparing each pair once would take 4096 * 4095 / 2, over eight
  // million, while 4096 * 12 for a halving sort is 49152.
  EXPECT_LT(data.compares, 4096 * 20);
}

TEST(SortWithCallbacks, NilUserDataSortsNothing) {
  // CompareInts dereferences its user data, so the sort has to return before the first callback.
  SortWithCallbacks(0, 5, CompareInts, SwapInts, nullptr);
  SortedInts data{{2, 1}};
  SortWithCallbacks(0, 2, nullptr, SwapInts, &data);
  EXPECT_EQ(data.values, (std::vector<int32_t>{2, 1}));
}

TEST(SortWithDelegate, SortsEveryItem) {
  for (const std::vector<int32_t>& input : SortInputs()) {
    IntDelegate delegate(input);
    SortWithDelegate(&delegate, static_cast<int32_t>(input.size()));
    EXPECT_EQ(delegate.values, Sorted(input)) << input.size();
  }
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST(SortWithDelegate, NilDelegateIsReported) {
  SortWithDelegate(nullptr, 3);
  ASSERT_EQ(test::Asserts().reports.size(), 1u);
  EXPECT_EQ(test::Asserts().reports[0].sourcePath, "Universal/utility");
  // The reported line is compared as a fixed number, so the assertion must go on reporting 290.
  EXPECT_EQ(test::Asserts().reports[0].line, 290);
  EXPECT_EQ(test::Asserts().reports[0].condition, "delegate");
}

}  // namespace
}  // namespace kq
