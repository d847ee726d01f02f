// Pictures of BMP files held in memory.
#pragma once

#include <cstdint>

#include "graphics/Drawable.h"

namespace kq {

// A new depth-24 off-screen drawable of the file's pixels, or nil when the
// bytes do not hold one.
Drawable* DrawablePaneDrawBitmap(const void* data, uint32_t size);

}  // namespace kq
