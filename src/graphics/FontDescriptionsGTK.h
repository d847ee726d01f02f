// Pango descriptions of text styles, with "System" as the name of the system
// font (the font list is FontList.h).
#pragma once

#include <pango/pango.h>

#include "graphics/TextStyle.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Towards the actual font: an empty name or "System" gives the system font
// name. The other way: the system font name gives "System". A new reference.
TULOstring ResolveSystemFontName(TULOstring name, bool towardsActual);
// Larger: size + 2. Smaller: size - 2, or the default size below 1.
double FontSizeStep(double size, bool smaller);

// A new description (the caller frees it) of the style's family, size, weight and slant.
PangoFontDescription* FontDescriptionFromTextStyle(const TextStyle& style);

}  // namespace kq
