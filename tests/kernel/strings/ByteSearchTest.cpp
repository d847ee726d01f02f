/*
 * Checks two byte searches against fixed answers and against std::string::find. They report
 * absence differently: BMHSearch returns the text length, FindBytesFrom returns -1. Both take
 * explicit lengths, so the helpers pass std::string sizes, and NUL bytes count as ordinary data.
 */
#include "kernel/strings/ByteSearch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kq {
namespace {

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

int32_t Find(int32_t start, const std::string& haystack, const std::string& needle) {
  return FindBytesFrom(start, Bytes(haystack), static_cast<int32_t>(haystack.size()), Bytes(needle),
                       static_cast<int32_t>(needle.size()));
}

// The pattern comes first here, while Find takes the haystack before the needle.
int32_t Skip(const std::string& pattern, const std::string& text) {
  return BMHSearch(Bytes(pattern), static_cast<int32_t>(pattern.size()), Bytes(text),
                   static_cast<int32_t>(text.size()));
}

TEST(BMHSearch, FindsTheFirstOccurrence) {
  EXPECT_EQ(Skip("abcab", "xxabcabcabyy"), 2);
  EXPECT_EQ(Skip("needle", "needle"), 0);
  EXPECT_EQ(Skip("eedle", "xneedle"), 2);
  EXPECT_EQ(Skip("aaaab", "aaaaaaaab"), 4);
}

TEST(BMHSearch, AbsentGivesTheTextLength) {
  // The text has 9 bytes, so 9 means not found. An empty pattern is found at 0.
  EXPECT_EQ(Skip("abcde", "abcdxabcd"), 9);
  EXPECT_EQ(Skip("longer than text", "short"), 5);
  EXPECT_EQ(Skip("", "anything"), 0);
}

TEST(BMHSearch, AgreesWithAPlainSearch) {
  std::string text;
  // The i / 13 term shifts the five-letter cycle now and then, so that the text does not simply
  // repeat.
  for (int i = 0; i < 2000; ++i) text += static_cast<char>('a' + (i * 7 + i / 13) % 5);
  // Patterns are 5 to 9 bytes long, and the bound keeps each one whole. A start of 37 gives 5 + 37
  // % 5 = 7 bytes.
  for (size_t start = 0; start + 9 < text.size(); start += 37) {
    std::string pattern = text.substr(start, 5 + start % 5);
    EXPECT_EQ(static_cast<size_t>(Skip(pattern, text)), text.find(pattern)) << pattern;
  }
}

TEST(FindBytesFrom, EdgeCases) {
  // A negative start counts as 0. An empty needle answers with the start itself, even 9 in a text
  // of 5, but an empty haystack gives -1 first.
  struct Case {
    int32_t start;
    const char* haystack;
    const char* needle;
    int32_t expected;
  } cases[] = {
      {-3, "abcab", "ab", 0},  {1, "abcab", "ab", 3},   {0, "abcab", "ab", 0},   {2, "abcde", "", 2},
      {0, "", "a", -1},        {0, "", "", -1},         {5, "abcde", "e", -1},   {9, "abcde", "", 9},
      {3, "abcde", "cde", -1}, {0, "abcde", "abcdef", -1}, {4, "abcde", "e", 4}, {0, "abcde", "x", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.start, c.haystack, c.needle), c.expected)
        << c.start << " '" << c.haystack << "' '" << c.needle << "'";
  }
}

TEST(FindBytesFrom, LongTextsGiveAbsolutePositions) {
  // The target begins at 50 + 200 = 250, counted from the front of the haystack and not from the
  // start given. A search from 251 has just missed it.
  std::string haystack = std::string(50, 'x') + std::string(200, 'y') + "target" + std::string(100, 'z');
  EXPECT_EQ(Find(10, haystack, "target"), 250);
  EXPECT_EQ(Find(251, haystack, "target"), -1);
  EXPECT_EQ(Find(0, haystack, "targez"), -1);
}

// Near misses of every length, NUL bytes among them, searched from every start.
TEST(FindBytesFrom, AgreesWithAPlainSearchFromEveryStart) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>(i % 17 == 16 ? '\0' : i % 23 == 0 ? 'b' : 'a');
  // The byte before this run is a 'b', so the run is exactly 60 long: 61 times 'a' just fails,
  // while 40 times 'a' and a 'b' matches at 320.
  text += std::string(60, 'a') + "b";
  for (const std::string& needle :
       {std::string("aab"), std::string(40, 'a') + "b", std::string(61, 'a'), std::string("a\0a"),
        std::string("b") + std::string(6, 'a'), std::string(1, '\0'), std::string("ba")}) {
    for (int32_t start = 0; start <= static_cast<int32_t>(text.size()); ++start) {
      const size_t plain = text.find(needle, start);
      EXPECT_EQ(Find(start, text, needle), plain == std::string::npos ? -1 : static_cast<int32_t>(plain))
          << needle.size() << " from " << start;
    }
  }
}

TEST(FindBytesFrom, NilBuffersAreEmpty) {
  // A null buffer overrides its stated length: the haystack is empty despite the 5, and a null
  // needle matches at the start.
  EXPECT_EQ(FindBytesFrom(0, nullptr, 5, Bytes("ab"), 2), -1);
  EXPECT_EQ(FindBytesFrom(1, Bytes("abc"), 3, nullptr, 2), 1);
}

}  // namespace
}  // namespace kq
