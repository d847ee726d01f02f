/*
 * Converts text sizes, colours and units between numbers and the text used in tag names, giving a
 * defined result for out-of-range input. The colour functions form a round trip: a 24-bit colour
 * widened, written as a tag value, parsed and narrowed again comes back unchanged. The only
 * lasting state is one cached numeric locale.
 */
#include "text/EditStyleTags.h"

#include <locale.h>
#include <strings.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace kq {

namespace {

constexpr double kPangoScale = 1024.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kFallbackDpi = 96.0;

enum TextUnit : uint8_t { kUnitDefault = 0, kUnitPixels = 1, kUnitPoints = 2, kUnitInches = 3, kUnitMillimetres = 4 };

// A tag named in one locale must be found in every other.
locale_t NumericCLocale() {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return c;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string SizeTagValue(float size) {
  char text[32];
  // uselocale changes the calling thread only, and the previous locale must be restored before
  // returning. Under a decimal-comma locale 10.5 would otherwise become "10,5".
  const locale_t previous = uselocale(NumericCLocale());
  // "%g" keeps six significant digits, so 12.34567 is written as "12.3457".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(size));
  uselocale(previous);
  return text;
}

std::string ColorTagValue(Rgb16 color) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X%04X%04X", color.red, color.green, color.blue);
  return text;
}

Rgb16 ParseColorTagValue(const std::string& value) {
  if (value.size() != 12) return Rgb16{0, 0, 0};
  uint16_t components[3] = {0, 0, 0};
  for (size_t i = 0; i < 12; ++i) {
    const int digit = HexDigit(value[i]);
    if (digit < 0) return Rgb16{0, 0, 0};
    // i / 4 selects the component, four digits each: "00FF" builds up 0, 0, 15, 255.
    components[i / 4] = static_cast<uint16_t>(components[i / 4] * 16 + digit);
  }
  return Rgb16{components[0], components[1], components[2]};
}

Rgb16 Rgb16From24(uint32_t color) {
  // Multiplying by 257 repeats the byte, so 0x80 becomes 0x8080 and 0xFF reaches the full 0xFFFF.
  return Rgb16{static_cast<uint16_t>(((color >> 16) & 0xFF) * 257), static_cast<uint16_t>(((color >> 8) & 0xFF) * 257),
               static_cast<uint16_t>((color & 0xFF) * 257)};
}

uint32_t Rgb16To24(Rgb16 color) {
  return static_cast<uint32_t>(color.red / 257) << 16 | static_cast<uint32_t>(color.green / 257) << 8 |
         static_cast<uint32_t>(color.blue / 257);
}

int32_t TruncatedSize(float size) {
  // The negated test also catches not-a-number, for which every comparison is false. Casting an
  // out-of-range float would be undefined.
  if (!(size > INT32_MIN && size < INT32_MAX)) return size >= INT32_MAX ? INT32_MAX : size <= INT32_MIN ? INT32_MIN : 0;
  return static_cast<int32_t>(size);
}

int32_t RoundedSize(float size) { return TruncatedSize(std::round(size)); }

bool TagNameHasPrefix(const char* name, const char* prefix) {
  return name && strncasecmp(name, prefix, std::strlen(prefix)) == 0;
}

double ScreenDpi(int32_t pixels, int32_t millimetres) {
  if (millimetres <= 0 || pixels <= 0) return kFallbackDpi;
  return pixels / (millimetres / kMillimetresPerInch);
}

int32_t PangoSizeFromUnits(float size, uint8_t unit, double dpi) {
  double points = size;
  switch (unit) {
    case kUnitPixels: points = size * kPointsPerInch / dpi; break;
    case kUnitInches: points = size * kPointsPerInch; break;
    case kUnitMillimetres: points = size / kMillimetresPerInch * kPointsPerInch; break;
    default: break;
  }
  const double pango = std::round(points * kPangoScale);
  // Negative sizes and not-a-number end here as 0. As a normal case, 16 pixels at 96 dpi are 12
  // points, or 12288.
  if (!(pango > 0)) return 0;
  return pango > INT32_MAX ? INT32_MAX : static_cast<int32_t>(pango);
}

}  // namespace kq
