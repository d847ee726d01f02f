// Conversion between pictures and RGBA pixbufs, with transparency taken from
// a mask picture (black opaque) or from pure white.
#pragma once

#include <gtk/gtk.h>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Pure white pixels of an RGBA pixbuf become transparent.
void PixbufWhiteToTransparent(GdkPixbuf* pixbuf);
// Over the common size, alpha becomes 255 minus the mask's red (black is opaque).
void PixbufApplyMask(GdkPixbuf* pixbuf, GdkPixbuf* mask);

// A new depth-32 picture (one reference, the caller's) of the pixbuf's pixels;
// with a mask asked for and 8-bit samples with alpha, the alpha becomes its
// mask picture. Nil when the picture cannot be made.
RuntimeObjectHeader* PixbufToPicture(GdkPixbuf* pixbuf, bool withMask);
// A new RGBA pixbuf (the caller's) of the picture's pixels; with a mask asked
// for, the alpha comes from the mask picture or, for a picture that draws
// white transparent, from its white. Nil for a picture without pixels.
GdkPixbuf* PictureToPixbuf(RuntimeObjectHeader* picture, bool withMask);

}  // namespace kq
