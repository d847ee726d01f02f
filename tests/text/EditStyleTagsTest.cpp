/*
 * Checks the conversions between style values and the text of style tags, and from font sizes and
 * screen measurements to Pango units. The tests are independent and share no state. Besides
 * ordinary values they feed in malformed colours, a null tag name, NaN and sizes far beyond the
 * integer range, and fix the fallback for each.
 */
#include "text/EditStyleTags.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kq {
namespace {

TEST(EditStyleTags, SizeValuesUseADecimalPoint) {
  EXPECT_EQ(SizeTagValue(12.0f), "12");
  EXPECT_EQ(SizeTagValue(10.5f), "10.5");
  EXPECT_EQ(SizeTagValue(0.0f), "0");
}

TEST(EditStyleTags, ColourValuesRoundTrip) {
  EXPECT_EQ(ColorTagValue(Rgb16{65535, 0, 128 * 257}), "FFFF00008080");
  // Lower-case digits parse as well as upper-case ones.
  const Rgb16 back = ParseColorTagValue("ffff80800000");
  EXPECT_EQ(back.red, 0xFFFF);
  EXPECT_EQ(back.green, 0x8080);
  EXPECT_EQ(back.blue, 0);
  // An empty string, too few digits, letters that are not hexadecimal and a thirteenth digit each
  // give black.
  for (const char* bad : {"", "FFFF", "GGGG00000000", "FFFF000000001"}) {
    const Rgb16 black = ParseColorTagValue(bad);
    EXPECT_EQ(black.red + black.green + black.blue, 0) << bad;
  }
  EXPECT_EQ(Rgb16To24(Rgb16From24(0xFF8000)), 0xFF8000u);
  // Components are divided by 257 and truncated: 32895 gives 127 (7F), while 32896 gives 128 (80).
  EXPECT_EQ(Rgb16To24(Rgb16{128 * 257 - 1, 128 * 257, 0}), 0x7F8000u);
}

TEST(EditStyleTags, PrefixesMatchWithoutRegardToCase) {
  EXPECT_TRUE(TagNameHasPrefix("FONTSIZE12", kFontSizeTagPrefix));
  EXPECT_FALSE(TagNameHasPrefix("fontName", kFontSizeTagPrefix));
  EXPECT_FALSE(TagNameHasPrefix(nullptr, kFontSizeTagPrefix));
}

TEST(EditStyleTags, AScreenWithoutPhysicalSizeCountsAs96Dpi) {
  EXPECT_DOUBLE_EQ(ScreenDpi(768, 0), 96.0);
  EXPECT_DOUBLE_EQ(ScreenDpi(768, -3), 96.0);
  EXPECT_DOUBLE_EQ(ScreenDpi(0, 200), 96.0);
  // 1024 pixels over 271 mm is 1024 × 25.4 / 271, about 95.98.
  EXPECT_NEAR(ScreenDpi(1024, 271), 95.97, 0.01);
}

TEST(EditStyleTags, SizesBecomePangoUnits) {
  EXPECT_EQ(PangoSizeFromUnits(12.0f, 0, 96.0), 12 * 1024);
  EXPECT_EQ(PangoSizeFromUnits(12.0f, 2, 96.0), 12 * 1024);
  // 16 × 72 / 96 is 12 points, and a point is 1024 Pango units.
  EXPECT_EQ(PangoSizeFromUnits(16.0f, 1, 96.0), 12 * 1024);
  EXPECT_EQ(PangoSizeFromUnits(0.5f, 3, 96.0), 36 * 1024);
  EXPECT_EQ(PangoSizeFromUnits(25.4f, 4, 96.0), 72 * 1024);
  EXPECT_EQ(PangoSizeFromUnits(-3.0f, 0, 96.0), 0);
  EXPECT_EQ(PangoSizeFromUnits(std::numeric_limits<float>::quiet_NaN(), 0, 96.0), 0);
  // Oversized values saturate instead of overflowing, whereas negative sizes and NaN become 0.
  EXPECT_EQ(PangoSizeFromUnits(1e30f, 0, 96.0), INT32_MAX);
}

TEST(EditStyleTags, SizesFromOutsideAreBounded) {
  EXPECT_EQ(TruncatedSize(10.9f), 10);
  EXPECT_EQ(RoundedSize(10.5f), 11);
  EXPECT_EQ(TruncatedSize(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(TruncatedSize(1e30f), INT32_MAX);
  EXPECT_EQ(TruncatedSize(-1e30f), INT32_MIN);
}

}  // namespace
}  // namespace kq
