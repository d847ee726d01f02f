// Rotation of pixels by any angle with three shears (Paeth): quarter turns
// first, then the rest. Pixels are 32-bit words as an RGBA pixbuf holds them
// (red in bits 0-7, alpha in 24-31); white with alpha 0 is the blank value,
// which leaves the destination unchanged when the result is drawn.
#pragma once

#include <cstdint>

namespace kq {

class Drawable;

// Fill what no source pixel covers with blank.
constexpr int32_t kRotateFillBlank = 1;
// Take the colour beyond an edge from the edge pixel instead of blank.
constexpr int32_t kRotateExtendEdges = 2;

// Moves every row of `from` sideways into `to`: row j by -height/2 x factor +
// j x factor pixels, fractions blended with the neighbour.
void XShearPixels(uint32_t* from, uint32_t* to, int32_t width, int32_t height, int32_t flags, double factor);

// Rotates the width x height pixels of source into destination, both packed
// rows; source is used as the working buffer and changed.
void RotatePixels(uint32_t* source, uint32_t* destination, int32_t width, int32_t height, double angle, int32_t flags);

// The same for two drawables of one size; the destination's pixmap receives
// the result. The source's pixels serve as the working buffer.
void PixMapRotate(Drawable* source, Drawable* destination, double angle, int32_t flags);

}  // namespace kq
