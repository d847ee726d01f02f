// The font names the application can list: entry 0 stands for "System", the
// others are the Pango font families, listed once on first use.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

int32_t FontCount();
// A new string; empty for an index outside the list.
TULOstring FontName(int32_t index);

// Exported. getFontName raises OutOfBoundsException outside 0 to count - 1.
int32_t getFontCount();
TULOstring getFontName(int32_t index);

}  // namespace kq
