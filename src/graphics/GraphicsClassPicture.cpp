// DrawPicture of the application's Graphics class: the picture's pixels,
// scaled from a source rectangle to a destination, with the parts of the
// source rectangle that lie outside the picture cut off.
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"

namespace kq {
namespace {

// Stands for an argument that the application left out.
constexpr int32_t kNotGiven = -10000;

int32_t GivenOr(int32_t value, int32_t fallback) { return value == kNotGiven ? fallback : value; }

// One axis of the copy: destination position and length, source position and length.
struct Span {
  int32_t position;
  int32_t length;
  int32_t sourcePosition;
  int32_t sourceLength;
};

// Keeps the source inside [0, limit) and shrinks the destination in proportion.
// The source length is at least 1.
void TrimSpan(Span* span, int32_t limit) {
  if (span->sourcePosition < 0) {
    const int32_t cut = -span->sourcePosition * span->length / span->sourceLength;
    span->position += cut;
    span->length -= cut;
    span->sourceLength += span->sourcePosition;
    span->sourcePosition = 0;
  }
  if (span->sourceLength > 0 && span->sourceLength + span->sourcePosition > limit) {
    span->length = span->length * (limit - span->sourcePosition) / span->sourceLength;
    span->sourceLength = limit - span->sourcePosition;
  }
}

}  // namespace

void RuntimeGraphicsDrawPicture(RuntimeObjectHeader* object, RuntimeObjectHeader* picture, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                int32_t sourceHeight) {
  if (!picture) return;
  Graphics* graphics = GraphicsForDrawing(object);
  DrawablePane* drawable = reinterpret_cast<PictureObject*>(picture)->drawable;
  if (!graphics || !drawable) return;
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
  drawable->GetSize(&pictureWidth, &pictureHeight);
  Span across{x, GivenOr(width, pictureWidth), GivenOr(sourceX, 0), 0};
  Span down{y, GivenOr(height, pictureHeight), GivenOr(sourceY, 0), 0};
  across.sourceLength = GivenOr(sourceWidth, across.length);
  down.sourceLength = GivenOr(sourceHeight, down.length);
  // Nothing to draw, and nothing to divide by.
  if (across.length < 1 || across.sourceLength < 1 || down.length < 1 || down.sourceLength < 1) return;
  TrimSpan(&across, pictureWidth);
  TrimSpan(&down, pictureHeight);
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  const bool useMask = reinterpret_cast<PictureObject*>(picture)->transparent != 0;
  graphics->DrawDrawable(across.position + origin.x, down.position + origin.y, across.length, down.length, drawable,
                         across.sourcePosition, down.sourcePosition, across.sourceLength, down.sourceLength, useMask);
}

}  // namespace kq
