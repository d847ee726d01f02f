#include "kernel/strings/UTF8DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace kq {
namespace {

std::string Shown(const std::string& bytes) {
  return UTF8DisplayText(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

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

}  // namespace
}  // namespace kq
