// Reading one pixel of a drawable from the X server, for the System module's
// Pixel and for the floors above that read a single pixel.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

namespace kq {

// The colour of one pixel of a drawable as 0xRRGGBB, read from the X server
// alone, so that it needs no copy of the whole drawable; false when it cannot
// be read. The point must lie within the drawable.
bool ReadDrawablePixel(GdkDrawable* drawable, int x, int y, uint32_t* rgb);

}  // namespace kq
