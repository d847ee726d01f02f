/*
 * Converts between packed colours and their RGB, HSV and CMY components. Reading splits the packed
 * value into bytes and derives the unit components from them. Making a colour clamps integer
 * components or scales unit ones, and both ways end in PackColor, which relies on its callers for
 * the range.
 */
#include "graphics/Colors.h"

#include <algorithm>

#include "lang/PackedColor.h"

namespace kq {
namespace {

struct UnitRGB {
  double red;
  double green;
  double blue;
};

struct HSV {
  double hue;
  double saturation;
  double value;
};

int32_t ClampedComponent(int32_t component) { return std::clamp(component, 0, 255); }

// Truncated toward zero; values out of range, infinities and NaN never reach the conversion.
int32_t UnitToComponent(double unit) {
  const double scaled = unit * 255;
  // Written as a negated test so that NaN, for which every comparison is false, also gives 0. In
  // range, 0.5 scales to 127.5 and gives 127.
  if (!(scaled > 0)) return 0;
  if (scaled >= 255) return 255;
  return static_cast<int32_t>(scaled);
}

// The components are in 0 to 255.
uint32_t PackColor(int32_t red, int32_t green, int32_t blue) {
  return PackedColor(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
}

UnitRGB UnitComponents(uint32_t color) {
  return {readColorRed(color) / 255.0, readColorGreen(color) / 255.0, readColorBlue(color) / 255.0};
}

HSV HSVOf(uint32_t color) {
  const UnitRGB c = UnitComponents(color);
  const double value = std::max({c.red, c.green, c.blue});
  const double delta = value - std::min({c.red, c.green, c.blue});
  // Black has value 0, and testing for it avoids 0 / 0.
  const double saturation = value == 0 ? 0 : delta / value;
  // For greys delta is 0, so they leave with hue 0 before the divisions below.
  if (saturation == 0) return {0, saturation, value};
  double hue;
  if (c.red == value) {
    hue = (c.green - c.blue) / delta;
  } else if (c.green == value) {
    hue = 2 + (c.blue - c.red) / delta;
  } else {
    hue = 4 + (c.red - c.green) / delta;
  }
  // The hue so far counts sixths of the circle from red, and is negative between magenta and red.
  // For 0xFF00FF it is (0 - 1) / 1 = -1, which becomes -1/6 and then, one turn on, 5/6.
  hue /= 6;
  if (hue < 0) hue += 1;
  return {hue, saturation, value};
}

UnitRGB UnitRGBFromHSV(double hue, double saturation, double value) {
  // A hue outside 0 to 1, a hue of exactly 1 and NaN all count as 0, red, which keeps the sector
  // within 0 to 5.
  const double h6 = hue >= 0 && hue < 1 ? hue * 6 : 0;
  const int sector = static_cast<int>(h6);
  const double f = h6 - sector;
  const double p = value * (1 - saturation);
  const double q = value * (1 - saturation * f);
  const double t = value * (1 - saturation * (1 - f));
  // With hue 0.5 and full saturation and value, h6 is 3 and f is 0, so p is 0 and q is 1: sector 3
  // gives (0, 1, 1), cyan.
  switch (sector) {
    case 0:
      return {value, t, p};
    case 1:
      return {q, value, p};
    case 2:
      return {p, value, t};
    case 3:
      return {p, q, value};
    case 4:
      return {t, p, value};
    default:
      return {value, p, q};
  }
}

}  // namespace

uint32_t ColorFromUnitRGB(double red, double green, double blue) {
  return PackColor(UnitToComponent(red), UnitToComponent(green), UnitToComponent(blue));
}

int32_t readColorRed(uint32_t color) { return PackedRed(color); }

int32_t readColorGreen(uint32_t color) { return PackedGreen(color); }

int32_t readColorBlue(uint32_t color) { return PackedBlue(color); }

double readColorHue(uint32_t color) { return HSVOf(color).hue; }

double readColorSaturation(uint32_t color) { return HSVOf(color).saturation; }

double readColorValue(uint32_t color) { return HSVOf(color).value; }

double readColorCyan(uint32_t color) { return (255 - readColorRed(color)) / 255.0; }

double readColorMagenta(uint32_t color) { return (255 - readColorGreen(color)) / 255.0; }

double readColorYellow(uint32_t color) { return (255 - readColorBlue(color)) / 255.0; }

uint32_t RuntimeRGB(int32_t red, int32_t green, int32_t blue) {
  return PackColor(ClampedComponent(red), ClampedComponent(green), ClampedComponent(blue));
}

uint32_t RuntimeHSV(double hue, double saturation, double value) {
  // Without saturation the value alone sets all three components, whatever the hue.
  if (saturation == 0) {
    const int32_t grey = UnitToComponent(value);
    return PackColor(grey, grey, grey);
  }
  const UnitRGB c = UnitRGBFromHSV(hue, saturation, value);
  return ColorFromUnitRGB(c.red, c.green, c.blue);
}

uint32_t RuntimeCMY(double cyan, double magenta, double yellow) {
  return ColorFromUnitRGB(1 - cyan, 1 - magenta, 1 - yellow);
}

}  // namespace kq
