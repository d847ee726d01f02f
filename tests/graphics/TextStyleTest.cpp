/*
 * Checks how a text style is reset, assigned from another, packed into face bits and set up as the
 * default. A style is a plain struct holding a counted font name, so the tests release names
 * themselves through OwnedString and OwnedStyle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/TextStyle.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// A style that gives its font name back at the end of the test.
struct OwnedStyle {
  TextStyle style = {};
  ~OwnedStyle() { StringRelease(style.fontName); }
};

TEST(TextStyleTest, InitClearsAllButTheUnit) {
  TextStyle style = {nullptr, 1, 1, 1, 3, 12.0f};
  TextStyleInit(&style);
  EXPECT_EQ(nullptr, style.fontName);
  EXPECT_EQ(0, style.bold + style.italic + style.underline);
  EXPECT_EQ(0.0f, style.size);
  EXPECT_EQ(3, style.unit);
}

TEST(TextStyleTest, AssignCopiesOnlyWhatDiffers) {
  OwnedString arial(MakeString("Arial"));
  const TextStyle source = {arial.s, 1, 0, 1, 2, 12.0f};
  const struct {
    const char* changed;
    TextStyle target;
  } cases[] = {
      {"font", {nullptr, 1, 0, 1, 2, 12.0f}},   {"bold", {nullptr, 0, 0, 1, 2, 12.0f}},
      {"italic", {nullptr, 1, 1, 1, 2, 12.0f}}, {"underline", {nullptr, 1, 0, 0, 2, 12.0f}},
      {"unit", {nullptr, 1, 0, 1, 0, 12.0f}},   {"size", {nullptr, 1, 0, 1, 2, 12.5f}},
  };
  // Every target differs from the source in one field, so the first assignment must report a
  // change and the second must find nothing left to do.
  for (const auto& c : cases) {
    OwnedStyle target;
    target.style = c.target;
    // A separate string with the same text, so the name does not count as the difference in these
    // cases.
    if (c.changed != std::string("font")) target.style.fontName = MakeString("Arial");
    EXPECT_TRUE(TextStyleAssign(&target.style, &source)) << c.changed;
    EXPECT_EQ(arial.s, target.style.fontName) << c.changed;  // shared, not copied
    EXPECT_EQ(0, memcmp(&source, &target.style, sizeof source)) << c.changed;
    EXPECT_FALSE(TextStyleAssign(&target.style, &source)) << c.changed;
  }
  // Each target drops its share at the end of its pass, which leaves arial as the sole owner.
  EXPECT_EQ(1u, arial.s->count);
}

TEST(TextStyleTest, EqualStylesStayUntouched) {
  OwnedStyle target;
  target.style = {MakeString("Sans"), 0, 1, 0, 0, 9.0f};
  // Equal text in a second string: names compare by content, and the target must keep its own
  // pointer.
  OwnedString sameName(MakeString("Sans"));
  const TextStyle source = {sameName.s, 0, 1, 0, 0, 9.0f};
  TULOstring before = target.style.fontName;
  EXPECT_FALSE(TextStyleAssign(&target.style, &source));
  EXPECT_EQ(before, target.style.fontName);
}

TEST(TextStyleTest, FaceBitsPackAndUnpack) {
  const struct {
    uint8_t bold, italic, underline, bits;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 4}, {1, 1, 1, 7}};
  for (const auto& c : cases) {
    TextStyle style = {nullptr, c.bold, c.italic, c.underline, 0, 0.0f};
    EXPECT_EQ(c.bits, TextStyleFlagsPack(&style));
    TextStyle unpacked = {};
    TextStyleFlagsUnpack(&unpacked, c.bits);
    // Packing again checks the unpacked faces in one comparison: 1 for bold, 2 for italic, 4 for
    // underline.
    EXPECT_EQ(c.bits, TextStyleFlagsPack(&unpacked));
  }
}

TEST(TextStyleTest, UnpackNeverClearsAFace) {
  TextStyle style = {nullptr, 1, 0, 0, 0, 0.0f};
  // Unpacking sets faces but does not reset them, so a caller wanting exactly the given bits has
  // to start from a cleared style.
  TextStyleFlagsUnpack(&style, 0);
  EXPECT_EQ(1, style.bold);
  // 0xF8 covers the five bits above the faces, which must be ignored: bold from before plus
  // underline gives 1 + 4 = 5.
  TextStyleFlagsUnpack(&style, kTextFaceUnderline | 0xF8);
  EXPECT_EQ(kTextFaceBold | kTextFaceUnderline, TextStyleFlagsPack(&style));
}

TEST(TextStyleTest, DefaultIsSystemAtTenPoints) {
  InitDefaultTextStyle();
  // The second call shows that initialising again leaves the same default.
  InitDefaultTextStyle();
  const TextStyle& style = DefaultTextStyle();
  EXPECT_EQ("System", BytesOf(style.fontName));
  EXPECT_EQ(10.0f, style.size);
  EXPECT_EQ(0, TextStyleFlagsPack(&style));
  EXPECT_EQ(0, style.unit);
}

}  // namespace
}  // namespace kq
