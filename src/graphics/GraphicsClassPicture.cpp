// DrawPicture of the application's Graphics class: the picture's pixels,
// scaled from a source rectangle to a destination, with the parts of the
// source rectangle that lie outside the picture cut off.
#include <algorithm>

#include "graphics/GraphicsObject.h"
#include "graphics/GraphicsState.h"
#include "graphics/Picture.h"
#include "graphics/PictureSpan.h"

namespace kq {
namespace {

// Stands for an argument that the application left out.
constexpr int32_t kNotGiven = -10000;

int32_t GivenOr(int32_t value, int32_t fallback) { return value == kNotGiven ? fallback : value; }

// The arguments of one DrawPicture call, any of the last six possibly not given.
struct PictureCopy {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t sourceX;
  int32_t sourceY;
  int32_t sourceWidth;
  int32_t sourceHeight;
};

// The raster part; false when nothing is to be drawn at all.
bool DrawRasterPart(RuntimeObjectHeader* object, Graphics* graphics, RuntimeObjectHeader* picture,
                    Drawable* drawable, const PictureCopy& copy) {
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
  drawable->GetSize(&pictureWidth, &pictureHeight);
  Span across{copy.x, GivenOr(copy.width, pictureWidth), GivenOr(copy.sourceX, 0), 0};
  Span down{copy.y, GivenOr(copy.height, pictureHeight), GivenOr(copy.sourceY, 0), 0};
  across.sourceLength = GivenOr(copy.sourceWidth, across.length);
  down.sourceLength = GivenOr(copy.sourceHeight, down.length);
  // Nothing to draw, and nothing to divide by.
  if (across.length < 1 || across.sourceLength < 1 || down.length < 1 || down.sourceLength < 1) return false;
  TrimSpan(&across, pictureWidth);
  TrimSpan(&down, pictureHeight);
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  const bool useMask = reinterpret_cast<PictureObject*>(picture)->transparent != 0;
  graphics->DrawDrawable(across.position + origin.x, down.position + origin.y, across.length, down.length, drawable,
                         across.sourcePosition, down.sourcePosition, across.sourceLength, down.sourceLength, useMask);
  return true;
}

int16_t Coordinate16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

int32_t Clamped32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The picture's shapes, scaled as the source maps to the destination and
// clipped to the destination.
void DrawVectorPart(RuntimeObjectHeader* object, Graphics* graphics, RuntimeObjectHeader* picture,
                    const PictureCopy& copy) {
  const int32_t x = copy.x;
  const int32_t y = copy.y;
  const int32_t w = GivenOr(copy.width, AsPicture(picture)->width);
  const int32_t h = GivenOr(copy.height, AsPicture(picture)->height);
  const int64_t sw = GivenOr(copy.sourceWidth, w);
  const int64_t sh = GivenOr(copy.sourceHeight, h);
  if (w < 1 || h < 1) return;
  GraphicsClipSaver saver;
  GraphicsClipSaverInit(&saver, graphics);
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  const int64_t left = int64_t{origin.x} + x;
  const int64_t top = int64_t{origin.y} + y;
  Rect clip;
  SetRect(&clip, Coordinate16(left), Coordinate16(top), Coordinate16(left + w), Coordinate16(top + h));
  graphics->SetClipRect(clip);
  const int64_t atX = sw * x / w - GivenOr(copy.sourceX, 0);
  const int64_t atY = sh * y / h - GivenOr(copy.sourceY, 0);
  RuntimeGraphicsDrawObjectXY(object, AsPicture(picture)->objects, Clamped32(atX), Clamped32(atY));
  GraphicsClipSaverRestore(&saver);
}

}  // namespace

void RuntimeGraphicsDrawPicture(RuntimeObjectHeader* object, RuntimeObjectHeader* picture, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                int32_t sourceHeight) {
  if (!picture) return;
  Graphics* graphics = GraphicsForDrawing(object);
  if (!graphics) return;
  const PictureCopy copy{x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight};
  Drawable* drawable = AsPicture(picture)->drawable;
  if (drawable && !DrawRasterPart(object, graphics, picture, drawable, copy)) return;
  if (AsPicture(picture)->objects) DrawVectorPart(object, graphics, picture, copy);
}

}  // namespace kq
