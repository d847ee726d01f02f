/*
 * Creates and tears down the application's pictures and answers their properties. A picture is
 * filled with an off-screen drawable or, for a depth below 1, with a group; code that needs pixels
 * asks PictureDrawable first and falls back to nil or a default when there is none. The Graphics
 * and the mask picture are made on request and cached in the object, which keeps one reference
 * while the caller gets another. Several pictures can stand for one drawable, each holding its own
 * lock on it.
 */
#include "graphics/Picture.h"

#include "graphics/GraphicsObject.h"
#include "graphics/OffscreenDrawablePoint.h"
#include "graphics/RGBSurface.h"
#include "graphics/Shapes2D.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

// Nil passes through here and in Release, so fields that were never filled can be handed over as
// they are.
void Retain(RuntimeObjectHeader* object) {
  if (object) RuntimeLockObject(object);
}

void Release(RuntimeObjectHeader* object) {
  if (object) RuntimeUnlockObject(object);
}

// Fills a new picture's raster side; false when the pixmap could not be made.
bool MakeRasterPicture(PictureObject* self, int32_t width, int32_t height, int32_t depth) {
  Rect bounds;
  // The casts lose nothing because ConstructPicture checks the sides first: 32767 still fits in 16
  // bits, while 32768 would turn into -32768.
  SetRect(&bounds, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
  Drawable* drawable = NewOffscreenDrawable(bounds, depth);
  if (!drawable) return false;
  // The lock that came with the drawable now belongs to the picture, and RuntimePictureDestructor
  // gives it up.
  self->drawable = drawable;
  return true;
}

// Fills the object; false for a size out of range or when a raster picture's
// pixmap could not be made.
bool ConstructPicture(RuntimeObjectHeader* picture, int32_t width, int32_t height, int32_t depth) {
  // Tested before any field is written. A side of 0 gets past this test, a side of 32768 does not.
  if (width < 0 || height < 0 || width > kPictureSideLimit || height > kPictureSideLimit) return false;
  PictureObject* self = AsPicture(picture);
  self->width = width;
  self->height = height;
  if (depth < 1) {
    self->objects = NewGroup2D();
    return true;
  }
  return MakeRasterPicture(self, width, height, depth);
}

// A picture object of its own around another lock of the drawable.
RuntimeObjectHeader* PictureSharing(Drawable* drawable) {
  if (!gOffscreenDrawables->isOffscreen(drawable)) return nullptr;
  // The new picture needs a lock of its own, as its destructor will give one up.
  // NewPictureWithDrawable takes the lock over even when it fails, so there is nothing to undo
  // here.
  DrawableLock(drawable);
  return NewPictureWithDrawable(drawable);
}

// A new mask is opaque: black over the whole picture.
void PaintBlack(Drawable* mask) {
  Graphics* graphics = mask->NewGraphics();
  if (!graphics) return;
  Rect whole;
  SetRect(&whole, 0, 0, static_cast<int16_t>(mask->Width()), static_cast<int16_t>(mask->Height()));
  graphics->PaintRect(whole);
  GraphicsDelete(graphics);
}

}  // namespace

RuntimeObjectHeader* NewPictureWithDrawable(Drawable* drawable) {
  RuntimeObjectHeader* picture = ObjectDefinitionNewInstance(PictureClassDefinition());
  if (!picture) {
    // The caller's lock was handed over with the call, so it must be given up here when no picture
    // can hold it.
    if (drawable) DrawableUnlock(drawable);
    return nullptr;
  }
  AsPicture(picture)->drawable = drawable;
  if (drawable) drawable->GetSize(&AsPicture(picture)->width, &AsPicture(picture)->height);
  return picture;
}

Drawable* PictureDrawable(RuntimeObjectHeader* picture) {
  return picture ? AsPicture(picture)->drawable : nullptr;
}

// Fills an object that exists already, so a failure can only be told by an exception. A side out
// of range raises the same out-of-memory exception as a pixmap that could not be made.
void PictureConstructor(RuntimeObjectHeader* picture, int32_t width, int32_t height, int32_t depth) {
  if (!picture) return;
  if (!ConstructPicture(picture, width, height, depth)) {
    RaiseNewExceptionOfDefinition(OutOfMemoryExceptionClassDefinition());
  }
}

RuntimeObjectHeader* newPicture(int32_t width, int32_t height, int32_t depth) {
  RuntimeObjectHeader* picture = ObjectDefinitionNewInstance(PictureClassDefinition());
  if (picture && !ConstructPicture(picture, width, height, depth)) {
    // The caller gets nil and never sees the unfinished picture, so its reference is dropped here.
    RuntimeUnlockObject(picture);
    return nullptr;
  }
  return picture;
}

// Gives up what the picture holds and clears each field, so that none is left pointing at
// something released. The Graphics has to go before the drawable it draws on.
void RuntimePictureDestructor(RuntimeObjectHeader* picture) {
  if (!picture) return;
  PictureObject* self = AsPicture(picture);
  Release(self->mask);
  self->mask = nullptr;
  if (RuntimeObjectHeader* graphics = self->graphics) {
    self->graphics = nullptr;
    // The application may keep the Graphics; it must not draw on a freed drawable.
    GraphicsDelete(GraphicsObjectTakeGraphics(graphics));
    RuntimeUnlockObject(graphics);
  }
  if (Drawable* drawable = self->drawable) {
    self->drawable = nullptr;
    DrawableUnlock(drawable);
  }
  Release(self->objects);
  self->objects = nullptr;
}

RuntimeObjectHeader* pictureIndexedImage(RuntimeObjectHeader* picture, int32_t index) {
  Drawable* drawable = PictureDrawable(picture);
  if (!drawable) return nullptr;
  Drawable* page = DrawablePage(drawable, index);
  if (!page) return nullptr;
  RuntimeObjectHeader* result = PictureSharing(page);
  // DrawablePage handed over a lock, and a picture made by PictureSharing holds another. This one
  // is given up even when the result is nil.
  DrawableUnlock(page);
  return result;
}

int32_t pictureWidthGetter(RuntimeObjectHeader* picture, int32_t) {
  if (!picture) return 0;
  int32_t width = AsPicture(picture)->width;
  int32_t height = 0;
  // The drawable's own size replaces the stored one, which therefore counts only for vector
  // pictures; the height is fetched just to satisfy the call.
  if (Drawable* drawable = AsPicture(picture)->drawable) drawable->GetSize(&width, &height);
  return width;
}

int32_t pictureHeightGetter(RuntimeObjectHeader* picture, int32_t) {
  if (!picture) return 0;
  int32_t width = 0;
  int32_t height = AsPicture(picture)->height;
  if (Drawable* drawable = AsPicture(picture)->drawable) drawable->GetSize(&width, &height);
  return height;
}

RuntimeObjectHeader* pictureGraphicsGetter(RuntimeObjectHeader* picture, int32_t) {
  Drawable* drawable = PictureDrawable(picture);
  if (!drawable) return nullptr;
  PictureObject* self = AsPicture(picture);
  if (!self->graphics) {
    Graphics* graphics = drawable->NewGraphics();
    if (!graphics) return nullptr;
    self->graphics = NewGraphicsObject(graphics);
  }
  // The reference from NewGraphicsObject stays with the cache, so the caller needs one more. Later
  // calls return the same object.
  Retain(self->graphics);
  return self->graphics;
}

RuntimeObjectHeader* pluginPictureGraphicsGetter(RuntimeObjectHeader* picture) {
  return pictureGraphicsGetter(picture, 0);
}

RuntimeObjectHeader* pictureGroup2DGetter(RuntimeObjectHeader* picture, int32_t) {
  if (!picture) return nullptr;
  Retain(AsPicture(picture)->objects);
  return AsPicture(picture)->objects;
}

void pictureGroup2DSetter(RuntimeObjectHeader* picture, int32_t, RuntimeObjectHeader* group) {
  if (!picture) return;
  // Retained before the old group is released: if both are the same group and the picture holds
  // its last reference, the other order would free it.
  Retain(group);
  Release(AsPicture(picture)->objects);
  AsPicture(picture)->objects = group;
}

int32_t pictureTransparentGetter(RuntimeObjectHeader* picture, int32_t) {
  return picture ? AsPicture(picture)->transparent : 0;
}

void pictureTransparentSetter(RuntimeObjectHeader* picture, int32_t, int32_t value) {
  if (picture) AsPicture(picture)->transparent = value;
}

RuntimeObjectHeader* pictureRGBSurfaceGetter(RuntimeObjectHeader* picture, int32_t) {
  Drawable* drawable = PictureDrawable(picture);
  if (!drawable || !drawable->IsPixmapDrawable()) return nullptr;
  // Unlike the Graphics, the surface is not cached, so each successful call makes a new one.
  return NewRGBSurface(picture, drawable->Width(), drawable->Height());
}

int32_t pictureImageCountGetter(RuntimeObjectHeader* picture, int32_t) {
  Drawable* drawable = PictureDrawable(picture);
  // A picture without a drawable counts as one image, and so does nil.
  return drawable ? DrawablePageCount(drawable) : 1;
}

int32_t PictureDepthGetter(RuntimeObjectHeader* picture, int32_t) {
  Drawable* drawable = PictureDrawable(picture);
  return drawable ? drawable->Depth() : 0;
}

int32_t PictureHResGetter(RuntimeObjectHeader* picture, int32_t) {
  Drawable* drawable = PictureDrawable(picture);
  // Without a drawable the answer is 72, and PictureHResSetter changes nothing; the vertical pair
  // works the same way.
  return drawable ? drawable->GetHResolution() : 72;
}

void PictureHResSetter(RuntimeObjectHeader* picture, int32_t, int32_t dotsPerInch) {
  if (Drawable* drawable = PictureDrawable(picture)) drawable->SetHResolution(dotsPerInch);
}

int32_t PictureVResGetter(RuntimeObjectHeader* picture, int32_t) {
  Drawable* drawable = PictureDrawable(picture);
  return drawable ? drawable->GetVResolution() : 72;
}

void PictureVResSetter(RuntimeObjectHeader* picture, int32_t, int32_t dotsPerInch) {
  if (Drawable* drawable = PictureDrawable(picture)) drawable->SetVResolution(dotsPerInch);
}

RuntimeObjectHeader* pictureMaskGetter(RuntimeObjectHeader* picture, int32_t create) {
  if (!picture) return nullptr;
  PictureObject* self = AsPicture(picture);
  if (!self->mask && create && self->drawable) {
    DrawableEnsureMask(self->drawable);
    // The mask picture shares the drawable's own mMask instead of copying it, so drawing on it
    // changes that mask directly. It is painted black only when the mask picture is made here;
    // later calls return the cached one with its contents untouched.
    self->mask = PictureSharing(self->drawable->mMask);
    if (self->mask) PaintBlack(AsPicture(self->mask)->drawable);
  }
  // When create is 0 and no mask picture exists yet, this leads to nil.
  Retain(self->mask);
  return self->mask;
}

void PictureMaskSetter(RuntimeObjectHeader* picture, RuntimeObjectHeader* mask) {
  if (!picture) return;
  PictureObject* self = AsPicture(picture);
  Release(self->mask);
  self->mask = nullptr;
  if (!self->drawable) return;
  DrawableSetMaskFrom(self->drawable, PictureDrawable(mask));
  // The picture passed in is not stored: the field gets a new picture around the drawable's mMask,
  // and the caller still has to drop its own reference. With a nil mask the field stays nil.
  if (mask && self->drawable->mMask) self->mask = PictureSharing(self->drawable->mMask);
}

RuntimeObjectHeader* PictureGetSpecialMaskThingy(RuntimeObjectHeader* picture) {
  // Answers only when the drawable has a mask that the picture has no mask picture for. The result
  // is not stored, so the next call makes another one.
  if (!picture || AsPicture(picture)->mask) return nullptr;
  Drawable* drawable = AsPicture(picture)->drawable;
  if (!drawable || !drawable->mMask) return nullptr;
  return PictureSharing(drawable->mMask);
}

}  // namespace kq
