// UTF-8 texts that are awkward to compare without regard to case: letters
// around the ASCII case gap, characters whose capitals are shorter or longer
// in UTF-8, ill-formed and cut sequences, surrogates, the largest decodable
// value, a NUL inside a text, and texts equal but for length.
#pragma once

#include <string>
#include <vector>

namespace kq::test {

inline std::vector<std::string> AwkwardUTF8Texts() {
  return {"", "a", "A", "ab", "AB", "Ab", "aB", std::string("a\0b", 3), std::string("A\0", 2), "_", "{", "z", "Z",
          "@", "\xC4\xB1", "I", "Ia", "\xC4\xB1" "a", "i", "\xC3\x9F", "\xE1\xBA\x9E", "\xC9\x90", "\xE2\xB1\xAF",
          "\xC2\xB5", "\xCE\x9C", "\xC3\xA9", "\xC3\x89", "e\xCC\x81", "\xFF", "\x80", "\xC3", "\xC0\x80",
          "\xED\xA0\x80", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80", "\xF7\xBF\xBF\xBF", "a\xFF" "b", "A\xFE" "B",
          "\xC3\xA9\xC3",
          // Texts alike or apart within their first eight folded bytes, past them, or only by length.
          "abcd", "ABCD", "abce", "abcD\xC3\xA9", "abcde", "Abcdf", std::string("abc\0", 4), std::string("abcd\0", 5),
          std::string("ab\0d", 4), "abc", "\xC4\xB1" "abc", "Iabc", "iABD", "\xC3\x9F" "abc", "\xC3\xA9" "ab",
          "\xC3\x89" "abx", "zzzz", "\xC2\xB5\xC2\xB5",
          "abcdefgh", "ABCDEFGH", "abcdefgi", "abcdefghij", "ABCDEFGHIK", std::string("abcdefg\0", 8),
          std::string("abcdefgh\0", 9), "abcdefg", "abcdef\xC4\xB1" "h", "ABCDEFIH", "abcdef\xC3\xA9"};
}

}  // namespace kq::test
