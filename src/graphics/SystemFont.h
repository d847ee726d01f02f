// The system font: the family and size that the "gtk-font-name" setting
// names, read once when the GTK side starts.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The system font ("gtk-font-name", "Sans" when unset) and its size (10 when unset).
TULOstring SystemFontName();
int32_t DefaultFontSize();
// Reads a "gtk-font-name" value: its first word is the family, its second
// the size. An empty family gives "Sans", a missing or zero size 10.
void ParseSystemFontSetting(const char* setting);

}  // namespace kq
