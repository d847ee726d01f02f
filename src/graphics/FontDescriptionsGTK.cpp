/*
 * Turns a text style into a Pango description. The size is converted to points and capped, the
 * name is resolved from "System" to the actual font, and a family is looked for in the font list,
 * then by Pango's parser, then in the system font. Size, weight and slant are set last, over
 * whatever the family step left in the description.
 */
#include "graphics/FontDescriptionsGTK.h"

#include <gdk/gdk.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "graphics/FontList.h"
#include "graphics/SystemFont.h"
#include "kernel/application/Utility.h"

namespace kq {
namespace {

constexpr const char* kSystemName = "System";
constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
// Pango refuses a negative size and one past its units' range with a critical
// warning; far below that, text is already larger than any screen or page.
constexpr double kLargestPoints = 10000.0;

// The family's own spelling of a name, when Pango knows the family.
TULOstring KnownFamily(TULOstring name) {
  // Starts at 1 because entry 0 is "System", not a Pango family. The match is returned unreleased,
  // so the caller owns it.
  for (int32_t i = 1; i < FontCount(); ++i) {
    TULOstring family = FontName(i);
    if (StringCompareNoCase(family, name) == 0) return family;
    StringRelease(family);
  }
  return nullptr;
}

TULOstring CopyOf(const char* text) {
  TULOstring result = nullptr;
  StringAssignBytes(&result, text, static_cast<uint32_t>(std::char_traits<char>::length(text)));
  return result;
}

bool IsSystemName(TULOstring name) {
  return StringLength(name) == 0 || CStringCompareNoCase(StringCStringConst(&name), kSystemName) == 0;
}

// Measured from the screen's height on the first call and then kept: 1080 pixels over 286 mm give
// about 95.9. Without a screen or a reported height it is 72, which makes a pixel one point.
double ScreenDotsPerInch() {
  static double dpi = 0;
  if (dpi == 0) {
    GdkScreen* screen = gdk_screen_get_default();
    const gint millimetres = screen ? gdk_screen_get_height_mm(screen) : 0;
    dpi = millimetres > 0 ? gdk_screen_get_height(screen) * kMillimetresPerInch / millimetres : kPointsPerInch;
  }
  return dpi;
}

// Unit 1 is pixels, 3 inches and 4 millimetres; other values are taken as points. At 96 dots per
// inch 16 pixels give 12 points, and 25.4 mm give 72.
double PointsInUnit(double size, uint8_t unit) {
  switch (unit) {
    case 1: return size * kPointsPerInch / ScreenDotsPerInch();
    case 3: return size * kPointsPerInch;
    case 4: return size * kPointsPerInch / kMillimetresPerInch;
    default: return size;
  }
}

// A size of 0, below it or no number at all is the default size.
double SizeInPoints(const TextStyle& style) {
  const double size = style.size > 0 ? style.size : DefaultFontSize();
  return std::min(PointsInUnit(size, style.unit), kLargestPoints);
}

// Pango reads style words out of the text, so "Sans Bold" becomes family Sans with a bold weight.
// Null when no family name remains.
PangoFontDescription* ParsedDescription(const char* family, double points) {
  char text[256];
  std::snprintf(text, sizeof text, "%s %g", family, points);
  PangoFontDescription* description = pango_font_description_from_string(text);
  if (pango_font_description_get_family(description)) return description;
  pango_font_description_free(description);
  return nullptr;
}

PangoFontDescription* FamilyDescription(TULOstring name, double points) {
  // A listed family is set directly, not parsed, so a word such as "Light" in its name is not
  // mistaken for a weight.
  if (TULOstring family = KnownFamily(name)) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, StringCStringConst(&family));
    StringRelease(family);
    return description;
  }
  if (PangoFontDescription* description = ParsedDescription(StringCStringConst(&name), points)) return description;
  TULOstring system = SystemFontName();
  return pango_font_description_from_string((std::string(StringCStringConst(&system)) + " " +
                                             std::to_string(static_cast<int>(points)))
                                                .c_str());
}

}  // namespace

TULOstring ResolveSystemFontName(TULOstring name, bool towardsActual) {
  TULOstring system = SystemFontName();
  if (towardsActual) return StringAddRef(IsSystemName(name) ? &system : &name);
  if (StringCompareNoCase(name, system) == 0) return CopyOf(kSystemName);
  return StringAddRef(&name);
}

double FontSizeStep(double size, bool smaller) {
  if (!smaller) return size + 2;
  return size < 1 ? DefaultFontSize() : size - 2;
}

PangoFontDescription* FontDescriptionFromTextStyle(const TextStyle& style) {
  const double points = SizeInPoints(style);
  TULOstring name = ResolveSystemFontName(style.fontName, true);
  PangoFontDescription* description = FamilyDescription(name, points);
  StringRelease(name);
  // Replaces the size from parsing and supplies it for a listed family, which has none yet. Pango
  // counts in 1024ths: 12.5 points become 12800.
  pango_font_description_set_size(description, static_cast<gint>(points * PANGO_SCALE));
  // Bold and italic are only added: a weight or slant parsed from the name stays when the style's
  // flags are off.
  if (style.bold) pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
  if (style.italic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
  return description;
}

}  // namespace kq
