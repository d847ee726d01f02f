// The constructors and destructors of the shape classes. Each class's
// constructor runs after its super class's and writes its own kind code.
#include <cmath>

#include "graphics/Picture.h"
#include "graphics/Shapes2D.h"

namespace kq {
namespace {

RectShapeObject* AsRect(RuntimeObjectHeader* shape) { return reinterpret_cast<RectShapeObject*>(shape); }

}  // namespace

// Scale must not start at 0, because RectShapeContains divides by it and the scale setter divides
// the new value by the old. The kind written here stands only until a subclass constructor
// overwrites it.
void Object2DConstructor(RuntimeObjectHeader* shape) {
  Object2DObject* self = AsShape(shape);
  self->kind = kKindObject2D;
  self->scale = 1.0;
  self->fill = 1.0;
  self->borderWidth = 1.0;
}

void RectShapeConstructor(RuntimeObjectHeader* shape) {
  AsShape(shape)->kind = kKindRect;
  AsRect(shape)->width = 100;
  AsRect(shape)->height = 100;
}

void RoundRectShapeConstructor(RuntimeObjectHeader* shape) { AsShape(shape)->kind = kKindRoundRect; }

void OvalShapeConstructor(RuntimeObjectHeader* shape) { AsShape(shape)->kind = kKindOval; }

void ArcShapeConstructor(RuntimeObjectHeader* shape) {
  AsShape(shape)->kind = kKindArc;
  reinterpret_cast<ArcShapeObject*>(shape)->arcAngle = M_PI / 2;
}

// The size stays 0 by 0 until PixmapShapeImageCtor takes one from a picture.
void PixmapShapeConstructor(RuntimeObjectHeader* shape) {
  AsShape(shape)->kind = kKindPixmap;
  AsRect(shape)->width = 0;
  AsRect(shape)->height = 0;
}

void PixmapShapeImageCtor(RuntimeObjectHeader* shape, RuntimeObjectHeader* picture) {
  if (!shape) return;
  auto* self = reinterpret_cast<PixmapShapeObject*>(shape);
  // Locking the new picture before unlocking the old one keeps it alive when both are the same
  // object and the shape holds its last reference.
  if (picture) RuntimeLockObject(picture);
  if (self->image) RuntimeUnlockObject(self->image);
  self->image = picture;
  self->sourceLeft = 0;
  self->sourceTop = 0;
  Drawable* drawable = PictureDrawable(picture);
  // Without a drawable both sizes are 0. A 64 by 48 picture gives a 64 by 48 shape whose source
  // rectangle starts at 0, 0 and covers the whole picture.
  const int32_t width = drawable ? pictureWidthGetter(picture, 0) : 0;
  const int32_t height = drawable ? pictureHeightGetter(picture, 0) : 0;
  self->rect.width = width;
  self->rect.height = height;
  self->sourceWidth = width;
  self->sourceHeight = height;
}

void PixmapShapeDestructor(RuntimeObjectHeader* shape) {
  auto* self = reinterpret_cast<PixmapShapeObject*>(shape);
  RuntimeObjectHeader* image = self->image;
  self->image = nullptr;
  if (image) RuntimeUnlockObject(image);
}

// StringShapeDestructor gives both string references back. The old field values are overwritten
// without a release, so this must run on an object that holds no strings yet.
void StringShapeConstructor(RuntimeObjectHeader* shape) {
  auto* self = reinterpret_cast<StringShapeObject*>(shape);
  self->base.kind = kKindString;
  self->textSize = 12;
  self->text = StringFromLiteral("-");
  self->textFont = StringFromLiteral("System");
  self->horizontalAlignment = 2;
  self->verticalAlignment = 3;
}

void StringShapeDestructor(RuntimeObjectHeader* shape) {
  auto* self = reinterpret_cast<StringShapeObject*>(shape);
  StringRelease(self->text);
  StringRelease(self->textFont);
  self->text = nullptr;
  self->textFont = nullptr;
}

void CurveShapeConstructor(RuntimeObjectHeader* shape) {
  auto* self = reinterpret_cast<CurveShapeObject*>(shape);
  self->base.kind = kKindCurve;
  // Replaces the 1.0 that Object2DConstructor wrote, so it has to run after it.
  self->base.fill = 0;
  self->base.border = 1.0;
  self->x2 = 100;
  self->y2 = 100;
}

}  // namespace kq
