/*
 * Tests the case table, the UTF-8 encoder and decoder, and the case mapping and comparison of
 * UTF-8 and UTF-16 text built on them. The table holds two parallel columns, and an index found in
 * one is used to read the other. The decoder's rule that an ill-formed byte is one replacement
 * character carries through to stepping, mapping and comparing, so several tests feed broken
 * sequences to each of these. Input whose end matters is copied into blocks of exact size, and
 * comparison is checked both against a plain character loop and for being a total order.
 */
#include "kernel/strings/Unicode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/strings/UnicodeCaseMapper.h"
#include "kernel/strings/UnicodeCaseTable.h"
#include "support/TotalOrder.h"

namespace kq {
namespace {

// Copies the bytes into a heap block of exactly their size, so that reading
// one byte too far is caught by the address sanitizer.
std::unique_ptr<uint8_t[]> ExactCopy(const std::string& bytes) {
  std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), copy.get());
  return copy;
}

// The mapper allocates the result and the caller frees it with delete[]. Its length comes back in
// used and must not be taken from the input, since mapping can change the number of bytes.
std::string MapUTF8(void (*map)(const uint8_t*, uint32_t, uint8_t**, uint32_t*), const std::string& text) {
  auto input = ExactCopy(text);
  uint8_t* out = nullptr;
  uint32_t used = 0;
  map(input.get(), static_cast<uint32_t>(text.size()), &out, &used);
  std::string result(reinterpret_cast<char*>(out), used);
  delete[] out;
  return result;
}

int CompareUTF8(const std::string& a, const std::string& b, bool ignoreCase) {
  return UnicodeCompareUTF8(reinterpret_cast<const uint8_t*>(a.data()), static_cast<uint32_t>(a.size()),
                            reinterpret_cast<const uint8_t*>(b.data()), static_cast<uint32_t>(b.size()),
                            ignoreCase);
}

TEST(UnicodeCaseTable, PairsAreUniqueAscendingUpperCaseValues) {
  // Strictly less, so a repeated value in the upper column fails as well as a wrong order. The
  // lower column may repeat: 0x53 and 0x17F both lead to 0x73.
  for (int32_t i = 1; i < kCaseTableSize; ++i) EXPECT_LT(kCaseTableUpper[i - 1], kCaseTableUpper[i]) << i;
}

TEST(UnicodeCaseTable, CoversTheExpectedBlocks) {
  struct Pair {
    uint16_t upper, lower;
  };
  // The upper column also holds characters that are not capitals, such as 0x3C2 (final sigma),
  // 0xB5 (micro sign) and 0x345, each folding to a shared small letter.
  const Pair present[] = {{0x41, 0x61},     {0xB5, 0x3BC},    {0x17F, 0x73},    {0x1C5, 0x1C6},
                          {0x220, 0x19E},   {0x345, 0x3B9},   {0x3C2, 0x3C3},   {0x3F2, 0x3C3},
                          {0x3F5, 0x3B5},   {0x50E, 0x50F},   {0x531, 0x561},   {0x1E94, 0x1E95},
                          {0x1E9B, 0x1E61}, {0x1EF8, 0x1EF9}, {0x1FBE, 0x3B9},  {0x1FFC, 0x1FF3},
                          {0x2126, 0x3C9},  {0x212A, 0x6B},   {0x212B, 0xE5},   {0x216F, 0x217F},
                          {0x24CF, 0x24E9}, {0xFF3A, 0xFF5A}};
  for (const Pair& pair : present) {
    int32_t index = UnicodeUpperIndex(pair.upper);
    ASSERT_GE(index, 0) << std::hex << pair.upper;
    EXPECT_EQ(kCaseTableLower[index], pair.lower) << std::hex << pair.upper;
  }
  // Values without an entry must answer -1, not the index of a neighbour.
  for (uint16_t absent : {0x130, 0x3F7, 0x3F9, 0x510, 0x1E9E, 0x2132}) {
    EXPECT_EQ(UnicodeUpperIndex(absent), -1) << std::hex << absent;
  }
}

// The functions do not simply follow the table. It pairs 0x3C2 with 0x3C3, yet lower-casing leaves
// 0x3C2 alone, as it is already small. 0x6B upper-cases to 0x4B, not to the Kelvin sign 0x212A
// that shares it. 0xDF has no single capital, and 0x10428 lies beyond the 16-bit table, so both
// stay.
TEST(UnicodeCase, SimpleMappingsInBothDirections) {
  struct Case {
    uint32_t codePoint, upper, lower;
  };
  const Case cases[] = {
      {0x3C2, 0x3A3, 0x3C2},  // final sigma: a small letter whose capital is sigma's, as Python's str.upper
      {0x3C3, 0x3A3, 0x3C3},  {0x212A, 0x212A, 0x6B}, {0x6B, 0x4B, 0x6B},     {0xDF, 0xDF, 0xDF},
      {0x10428, 0x10428, 0x10428},                    {0x41, 0x41, 0x61},     {0x31, 0x31, 0x31},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnicodeToUpper(c.codePoint), c.upper) << std::hex << c.codePoint;
    EXPECT_EQ(UnicodeToLower(c.codePoint), c.lower) << std::hex << c.codePoint;
  }
}

// Several entries share one small letter: 0x1C6 is the lower case of both 0x1C4 and 0x1C5. The way
// back must pick the letter's own capital, or text that is lowered and raised again would turn
// into compatibility characters.
TEST(UnicodeCase, SharedLowerCaseValuesUpperCaseToTheirOwnCapital) {
  struct Case {
    uint32_t lower, capital;
  };
  const Case cases[] = {{0x3BC, 0x39C}, {0x3B9, 0x399},   {0x6B, 0x4B},   {0x73, 0x53},   {0xE5, 0xC5},
                        {0x1C6, 0x1C4}, {0x1C9, 0x1C7},   {0x1F3, 0x1F1}, {0x3B2, 0x392}, {0x3B8, 0x398},
                        {0x3C3, 0x3A3}, {0x3C9, 0x3A9},   {0x3C0, 0x3A0}, {0x3C6, 0x3A6}, {0x3BA, 0x39A},
                        {0x3C1, 0x3A1}, {0x3B5, 0x395},   {0x1CC, 0x1CA}, {0x1E61, 0x1E60}};
  for (const Case& c : cases) EXPECT_EQ(UnicodeToUpper(c.lower), c.capital) << std::hex << c.lower;
  // The compatibility characters still lower-case to the shared letter.
  EXPECT_EQ(UnicodeToLower(0xB5), 0x3BCu);
  EXPECT_EQ(UnicodeToLower(0x1FBE), 0x3B9u);
}

// ASCII is answered without a look into the table; the table's answers stay.
TEST(UnicodeCase, ASCIIMapsAsTheTableSays) {
  for (uint16_t c = 0; c < 0x80; ++c) {
    // The lookups cross over: to find a capital, search the lower column and read the upper one at
    // that index, and the other way round. An index of -1 means the character maps to itself.
    const int32_t lower = UnicodeLowerIndex(c);
    const int32_t upper = UnicodeUpperIndex(c);
    EXPECT_EQ(UnicodeToUpper(c), lower < 0 ? c : kCaseTableUpper[lower]) << c;
    EXPECT_EQ(UnicodeToLower(c), upper < 0 ? c : kCaseTableLower[upper]) << c;
  }
}

TEST(UnicodeCase, IndexLookupsAnswerMinusOneForUncasedValues) {
  EXPECT_EQ(UnicodeLowerIndex(0x20), -1);
  EXPECT_EQ(UnicodeUpperIndex(0x61), -1);
  // 0x73 stands twice in the lower column, for 0x53 and for 0x17F, and the lookup has to settle on
  // the entry of 0x53.
  EXPECT_EQ(kCaseTableUpper[UnicodeLowerIndex(0x73)], 0x53);
}

// The encoder does not judge code points: the surrogate 0xD800 gets three bytes, and values go up
// to 0x1FFFFF, the most that the 21 payload bits of four bytes hold. Anything larger gives length
// 0.
TEST(UnicodeUTF8, EncodesEveryLength) {
  struct Case {
    uint32_t codePoint;
    std::string bytes;
  };
  const Case cases[] = {{0x41, "A"},
                        {0x7FF, "\xDF\xBF"},
                        {0x20AC, "\xE2\x82\xAC"},
                        {0xD800, "\xED\xA0\x80"},
                        {0x10428, "\xF0\x90\x90\xA8"},
                        {0x1FFFFF, "\xF7\xBF\xBF\xBF"},
                        {0x200000, ""}};
  for (const Case& c : cases) {
    // Five bytes, for the longest sequence and the zero that ends it. Filling with FF first makes
    // sure that the zero checked below was written by the call.
    uint8_t out[5] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int length = UTF8EncodeChar(c.codePoint, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), length), c.bytes) << std::hex << c.codePoint;
    EXPECT_EQ(out[length], 0) << std::hex << c.codePoint;
  }
}

// Every value the encoder can write must be read back, even those above 0x10FFFF. UTF8DecodeChar
// only looks, while UTF8NextChar gives the same answer and moves the cursor past the sequence.
TEST(UnicodeUTF8, DecodesWellFormedSequencesWhole) {
  struct Case {
    std::string bytes;
    uint32_t codePoint;
    size_t length;
  };
  const Case cases[] = {
      {"A", 0x41, 1},
      {std::string("\0", 1), 0x0, 1},
      {"\xC2\x80", 0x80, 2},
      {"\xC3\xA9", 0xE9, 2},
      {"\xE0\xA0\x80", 0x800, 3},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xED\xA0\x80", 0xD800, 3},  // surrogates read back as UTF8EncodeChar writes them
      {"\xF0\x90\x80\x80", 0x10000, 4},
      {"\xF0\x90\x90\xA8", 0x10428, 4},
      {"\xF7\xBF\xBF\xBF", 0x1FFFFF, 4},
  };
  for (const Case& c : cases) {
    auto text = ExactCopy(c.bytes);
    const uint8_t* end = text.get() + c.bytes.size();
    EXPECT_EQ(UTF8DecodeChar(text.get(), end), c.codePoint) << std::hex << c.codePoint;
    const uint8_t* cursor = text.get();
    EXPECT_EQ(UTF8NextChar(&cursor, end), c.codePoint) << std::hex << c.codePoint;
    EXPECT_EQ(static_cast<size_t>(cursor - text.get()), c.length) << std::hex << c.codePoint;
  }
}

// Every ill-formed byte is one replacement character of one byte, so the
// characters that follow it are read as they are.
TEST(UnicodeUTF8, IllFormedBytesDecodeOneAtATimeAsTheReplacementCharacter) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<uint32_t> characters;
  };
  const uint32_t bad = kUTF8Replacement;
  // Overlong forms must be refused rather than decoded: C1 81 would carry the value 0x41, a second
  // spelling of "A". After a broken lead, reading resumes at the next byte, so in E2 82 C3 A9 the
  // last two bytes still give 0xE9.
  const Case cases[] = {
      {"stray continuation", "\x80" "A", {bad, 0x41}},
      {"continuations only", "\x80\x80\x80\x81", {bad, bad, bad, bad}},
      {"bytes that never lead", "\xF8\xFF\xFE", {bad, bad, bad}},
      {"lead before a non-continuation", "\xC3" "A", {bad, 0x41}},
      {"three-byte lead cut by a lead", "\xE2\x82\xC3\xA9", {bad, bad, 0xE9}},
      {"overlong two bytes", "\xC1\x81", {bad, bad}},
      {"overlong NUL", "\xC0\x80", {bad, bad}},
      {"overlong three bytes", "\xE0\x9F\xBF", {bad, bad, bad}},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", {bad, bad, bad, bad}},
      {"cut short by the end", "a\xF0\x90\x90", {0x61, bad, bad, bad}},
  };
  for (const Case& c : cases) {
    auto text = ExactCopy(c.bytes);
    const uint8_t* end = text.get() + c.bytes.size();
    std::vector<uint32_t> characters;
    // Ends only because each call moves the cursor by at least one byte, also on ill-formed input.
    for (const uint8_t* cursor = text.get(); cursor < end;) {
      const uint32_t decoded = UTF8DecodeChar(cursor, end);
      EXPECT_EQ(UTF8NextChar(&cursor, end), decoded) << c.what;
      characters.push_back(decoded);
    }
    EXPECT_EQ(characters, c.characters) << c.what;
  }
}

// At the end both functions answer 0 and the cursor stays. A NUL in the text also decodes to 0, so
// a caller has to test the cursor against the end and not the value.
TEST(UnicodeUTF8, DecodingStopsAtTheEnd) {
  auto text = ExactCopy("\xE2\x82");
  const uint8_t* end = text.get() + 2;
  const uint8_t* cursor = end;
  EXPECT_EQ(UTF8DecodeChar(cursor, end), 0u);
  EXPECT_EQ(UTF8NextChar(&cursor, end), 0u);
  EXPECT_EQ(cursor, end);
}

// Counts are in characters, not bytes: two steps from the start pass "a" and the two bytes of the
// accented letter and land on offset 3. Going back two from the end passes "b" and that letter, to
// offset 1. Counts of zero or less do not move the cursor, and too large ones stop at the bounds.
TEST(UnicodeUTF8, AdvanceAndRetreatCountCharactersWithinBounds) {
  const std::string bytes = "a\xC3\xA9" "b";
  auto text = ExactCopy(bytes);
  const uint8_t* start = text.get();
  const uint8_t* end = start + bytes.size();
  const uint8_t* cursor = start;
  UTF8AdvanceChars(&cursor, end, 2);
  EXPECT_EQ(cursor, start + 3);
  UTF8AdvanceChars(&cursor, end, 0);
  EXPECT_EQ(cursor, start + 3);
  UTF8AdvanceChars(&cursor, end, 5);
  EXPECT_EQ(cursor, end);
  UTF8RetreatChars(&cursor, start, 2);
  EXPECT_EQ(cursor, start + 1);
  UTF8RetreatChars(&cursor, start, -1);
  EXPECT_EQ(cursor, start + 1);
  UTF8RetreatChars(&cursor, start, 9);
  EXPECT_EQ(cursor, start);
}

TEST(UnicodeUTF8, AdvanceOverTrailingContinuationBytesStopsAtTheEnd) {
  const std::string bytes = "\xE2\x82";
  auto text = ExactCopy(bytes);
  const uint8_t* cursor = text.get();
  // Asks for three characters where only two bytes are left, so the end has to stop the walk.
  UTF8AdvanceChars(&cursor, text.get() + 2, 3);
  EXPECT_EQ(cursor, text.get() + 2);
  UTF8RetreatChars(&cursor, text.get() + 1, 1);  // continuation byte at the start: stop there
  EXPECT_EQ(cursor, text.get() + 1);
}

TEST(UnicodeUTF8Text, CaseMappedCopies) {
  EXPECT_EQ(MapUTF8(UTF8ToUpperBuffer, "stra\xC3\x9F" "e \xCE\xBC"), "STRA\xC3\x9F" "E \xCE\x9C");
  EXPECT_EQ(MapUTF8(UTF8ToLowerBuffer, "\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
  // Title case also lowers the rest of each word, so "wORLD" becomes "World".
  EXPECT_EQ(MapUTF8(UTF8ToTitleBuffer, "hello wORLD"), "Hello World");
  // A no-break space and a tab start a new word just as a plain space does.
  EXPECT_EQ(MapUTF8(UTF8ToTitleBuffer, "one\xC2\xA0two\tthree"), "One\xC2\xA0Two\tThree");
  EXPECT_EQ(MapUTF8(UTF8ToUpperBuffer, ""), "");
  EXPECT_EQ(MapUTF8(UTF8ToLowerBuffer, "\xE2\x84\xAA"), "k");  // Kelvin sign shrinks to one byte
}

// Ill-formed bytes have no case: they come through as they are, one by one,
// and the characters around them are mapped.
TEST(UnicodeUTF8Text, CopiesKeepIllFormedBytes) {
  // In "\xC3" "A" the stray lead must not swallow the letter after it, which is still lowered. For
  // title case an ill-formed byte counts as part of the word: after 80 or F8 the next letter is no
  // longer the first, so it becomes or stays small.
  const struct {
    void (*map)(const uint8_t*, uint32_t, uint8_t**, uint32_t*);
    std::string text, expected;
  } cases[] = {
      {UTF8ToLowerBuffer, "\xFF\x80\xFF\x80\xFF\x80\xFF\x80", "\xFF\x80\xFF\x80\xFF\x80\xFF\x80"},
      {UTF8ToUpperBuffer, "a\xC1\x81" "b", "A\xC1\x81" "B"},
      {UTF8ToLowerBuffer, "\xC3" "A\xE2\x82", "\xC3" "a\xE2\x82"},
      {UTF8ToTitleBuffer, "\x80xY \xF8z", "\x80xy \xF8z"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapUTF8(c.map, c.text), c.expected) << c.text;
}

// Either output pointer may be null on its own, and with both null the call must simply return. A
// buffer is the caller's to free only when it was asked for.
TEST(UnicodeUTF8Text, CopyGivesOnlyWhatIsAskedFor) {
  const std::string text = "abc";
  uint32_t used = 0;
  UTF8ToUpperBuffer(reinterpret_cast<const uint8_t*>(text.data()), 3, nullptr, &used);
  EXPECT_EQ(used, 3u);
  uint8_t* out = nullptr;
  UTF8ToUpperBuffer(reinterpret_cast<const uint8_t*>(text.data()), 3, &out, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "ABC");
  delete[] out;
  UTF8ToUpperBuffer(reinterpret_cast<const uint8_t*>(text.data()), 3, nullptr, nullptr);
}

// The result is exactly -1, 0 or 1. Without ignoring case, code points decide, so "abc" sorts
// after "ABC" (0x61 against 0x41), and a text that is the beginning of another sorts before it.
TEST(UnicodeUTF8Text, Comparison) {
  EXPECT_EQ(CompareUTF8("Gr\xC3\xBC\xC3\x9F" "e", "GR\xC3\x9C\xC3\x9F" "E", true), 0);
  EXPECT_EQ(CompareUTF8("abc", "abcd", true), -1);
  EXPECT_EQ(CompareUTF8("abcd", "abc", false), 1);
  EXPECT_EQ(CompareUTF8("abc", "ABC", false), 1);
  EXPECT_EQ(CompareUTF8("abc", "abd", true), -1);
  EXPECT_EQ(CompareUTF8("\xCE\xBC", "\xCE\x9C", true), 0);
  EXPECT_EQ(CompareUTF8("", "", true), 0);
}

// The comparison as character after character, each decoded.
int CompareByCharacters(const std::string& a, const std::string& b, bool ignoreCase) {
  const auto* x = reinterpret_cast<const uint8_t*>(a.data());
  const auto* y = reinterpret_cast<const uint8_t*>(b.data());
  const uint8_t* endX = x + a.size();
  const uint8_t* endY = y + b.size();
  while (x < endX && y < endY) {
    if (int order = CompareCodePoints(UTF8NextChar(&x, endX), UTF8NextChar(&y, endY), ignoreCase)) return order;
  }
  if (x < endX) return 1;
  if (y < endY) return -1;
  // Both texts ran out of characters together, so the byte length breaks the tie: FF and EF BF BD
  // each read as one replacement character, and the shorter comes first.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

TEST(UnicodeUTF8Text, ComparisonAgreesWithDecodingEveryCharacter) {
  // "[" and "_" lie between the capitals and the small letters, so folding in the wrong direction
  // would change their order. The empty piece gives texts of unequal length, and the shared "ab"
  // moves the first difference away from the start.
  const char* const pieces[] = {"a", "A", "z", "[", "_", "\xC3\xA9", "\xC3\x89", "\xFF", "\xC3", "\x7F", "\xE2\x82\xAC", ""};
  std::vector<std::string> texts;
  for (const char* first : pieces) {
    for (const char* second : pieces) texts.push_back(std::string("ab") + first + second);
  }
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      for (bool ignoreCase : {false, true}) {
        EXPECT_EQ(CompareUTF8(a, b, ignoreCase), CompareByCharacters(a, b, ignoreCase)) << a << " " << b;
      }
    }
  }
}

// A byte that is no UTF-8 stands for one replacement character, which takes
// three bytes itself: the text that runs out of characters first sorts
// first, whatever its length in bytes, so that sorting stays an order.
TEST(UnicodeUTF8Text, ComparisonIsATotalOrder) {
  EXPECT_EQ(CompareUTF8("\xFF\xFF\xFF", "\xEF\xBF\xBD", true), 1);
  EXPECT_EQ(CompareUTF8("\xEF\xBF\xBD", "\xFF\xFF\xFF", false), -1);
  // One replacement character on each side, so the length in bytes decides, 1 against 3.
  EXPECT_EQ(CompareUTF8("\xFF", "\xEF\xBF\xBD", true), -1);
  // Every piece alone, and the first ten in pairs.
  const char* const pieces[] = {"",     "i",        "\xFF",        "\xEF\xBF\xBD", "S",        "\xC5\xBF",
                                "k",    "\xE2\x84\xAA", "\xC3",        "\xC3\xA9",     "I",        "s",
                                "_",    "\xC3\x89", "\xCF\x89",     "\xCE\xA9",     "\xE2\x84\xA6", "\xE1\xBE\xBE",
                                "\xCE\xB9"};
  std::vector<std::string> texts(std::begin(pieces), std::end(pieces));
  for (int first = 0; first < 10; ++first) {
    // Starts at 1 to skip the empty piece as second half. With the empty piece as first half, the
    // other nine texts come up a second time, so equal texts are compared too.
    for (int second = 1; second < 10; ++second) texts.push_back(std::string(pieces[first]) + pieces[second]);
  }
  for (bool ignoreCase : {false, true}) {
    const std::function<int(const std::string&, const std::string&)> compare =
        [ignoreCase](const std::string& a, const std::string& b) { return CompareUTF8(a, b, ignoreCase); };
    EXPECT_TRUE(test::IsTotalOrder<std::string>(texts, compare, test::ShowBytes)) << ignoreCase;
  }
}

// Each leftover byte counts as one character: E2 equals E2 as a replacement, then the first text
// has 82 left and sorts last. The blocks are exact, so following the lead byte's promised length
// would read outside them.
TEST(UnicodeUTF8Text, ComparisonOfTruncatedTextStaysInBounds) {
  const std::string a = "ab\xE2\x82";
  const std::string b = "ab\xE2";
  auto textA = ExactCopy(a);
  auto textB = ExactCopy(b);
  EXPECT_EQ(UnicodeCompareUTF8(textA.get(), 4, textB.get(), 3, true), 1);
}

// A character counts as cased if it stands in either column of the table. One such character is
// enough to make the answer false, and empty text has none.
TEST(UnicodeUTF8Text, NoCasedLetters) {
  auto check = [](const std::string& text) {
    auto copy = ExactCopy(text);
    return UTF8HasNoCasedLetters(copy.get(), static_cast<uint32_t>(text.size()));
  };
  EXPECT_TRUE(check("12 34, -!?"));
  EXPECT_TRUE(check(""));
  EXPECT_TRUE(check("\xF0\x90\x90\xA8"));  // above 0xFFFF counts as uncased
  EXPECT_FALSE(check("12 x"));
  EXPECT_FALSE(check("\xE2\x84\xAA"));   // only in the upper-case column
  EXPECT_FALSE(check("\xCF\x82"));       // final sigma
  EXPECT_TRUE(check("1\xE2\x82"));       // truncated: decodes to 0x82, uncased, but no over-read
}

// Works on single 16-bit units, so the surrogate pair for 0x10428 passes through unchanged and the
// result has as many units as the input. Upper-casing turns both sigmas into 0x3A3, while
// lower-casing leaves the final one as it is.
TEST(UnicodeUTF16Text, CaseMappedCopies) {
  const std::u16string text = u"hello w\u00D6RLD\u00A0\u03C3\u03C2 \xD801\xDC28";
  auto map = [&](uint16_t* (*mapper)(const uint16_t*, uint32_t)) {
    // The length is passed in bytes, twice the number of units. No length comes back: the returned
    // array has the input's size and is freed with delete[].
    uint16_t* out = mapper(reinterpret_cast<const uint16_t*>(text.data()), static_cast<uint32_t>(text.size() * 2));
    std::u16string result(reinterpret_cast<char16_t*>(out), text.size());
    delete[] out;
    return result;
  };
  EXPECT_EQ(map(UnicodeBufferToUpper), u"HELLO W\u00D6RLD\u00A0\u03A3\u03A3 \xD801\xDC28");
  EXPECT_EQ(map(UnicodeBufferToLower), u"hello w\u00F6rld\u00A0\u03C3\u03C2 \xD801\xDC28");
  EXPECT_EQ(map(UnicodeBufferToTitle), u"Hello W\u00F6rld\u00A0\u03A3\u03C2 \xD801\xDC28");
}

// Lengths are in bytes here as well. With case ignored, units are compared by their capitals: 0xB5
// keeps its value, 0x3BC becomes 0x39C, and so the first sorts lower.
TEST(UnicodeUTF16Text, ComparisonByUnits) {
  auto compare = [](const std::u16string& a, const std::u16string& b, bool ignoreCase) {
    return UnicodeCompareUTF16(reinterpret_cast<const uint16_t*>(a.data()), static_cast<uint32_t>(a.size() * 2),
                               reinterpret_cast<const uint16_t*>(b.data()), static_cast<uint32_t>(b.size() * 2),
                               ignoreCase);
  };
  EXPECT_EQ(compare(u"abc", u"ABC", true), 0);
  EXPECT_EQ(compare(u"abc", u"ABC", false), 1);
  EXPECT_EQ(compare(u"ab", u"abc", true), -1);
  EXPECT_EQ(compare(u"abd", u"ABC", true), 1);
  EXPECT_EQ(compare(u"", u"", false), 0);
  EXPECT_EQ(compare(u"\u00B5", u"\u03BC", true), -1);  // the micro sign upper-cases to itself, mu to capital mu
}

}  // namespace
}  // namespace kq
