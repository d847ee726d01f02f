/*
 * Checks the conversion of raw bytes to text fit for display and the quick test that tells whether
 * it is needed. The two must agree: text counts as displayable exactly when showing it changes
 * nothing.
 */
#include "kernel/strings/UTF8DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

std::string Shown(const std::string& bytes) {
  return UTF8DisplayText(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

// The number of replacement characters depends on the fault. The overlong C0 AF gives one per
// byte, while an encoded surrogate (ED A0 80) or a value above 0x10FFFF (F4 90 80 80) gives one
// for the whole sequence. NUL is replaced although it is valid UTF-8.
TEST(UTF8DisplayText, KeepsWellFormedTextAndReplacesEachCharacterTheToolkitRefuses) {
  const std::string r = "\xEF\xBF\xBD";
  const struct Case {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"plain \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "plain \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {r, r},
      {std::string("a\0b", 3), "a" + r + "b"},
      {"\xFF\xFE", r + r},
      {"\xC3", r},
      {"\xC0\xAF", r + r},
      {"\xED\xA0\x80", r},
      {"\xF4\x90\x80\x80", r},
      {"x\x80y", "x" + r + "y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.bytes), c.shown) << c.bytes;
}

// Displayable exactly where the shown text is the text itself, wherever in a
// word of ASCII the character the toolkit refuses lies.
TEST(UTF8DisplayText, TellsTextTheToolkitTakesAsItIs) {
  const std::string refused[] = {std::string("\0", 1), "\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80", "\x80"};
  const std::string taken[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xEF\xBF\xBF", "\x7F"};
  const std::string ascii = "plain text, a word at a time";
  // Offsets 0 to 9 put the character at every place in an eight-byte word and just beyond it.
  for (size_t at = 0; at <= 9; ++at) {
    const std::string before = ascii.substr(0, at);
    const std::string after = ascii.substr(at);
    for (const std::string& c : refused) {
      const std::string text = before + c + after;
      EXPECT_FALSE(UTF8IsDisplayable(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size())))
          << at << " " << c;
      EXPECT_NE(Shown(text), text);
    }
    for (const std::string& c : taken) {
      const std::string text = before + c + after;
      EXPECT_TRUE(UTF8IsDisplayable(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size())))
          << at << " " << c;
      EXPECT_EQ(Shown(text), text);
    }
  }
  EXPECT_TRUE(UTF8IsDisplayable(reinterpret_cast<const uint8_t*>(""), 0));
}

}  // namespace
}  // namespace kq
