/*
 * Implements the lock counting, the mask ownership and the default behaviour that concrete
 * drawables build on. Most defaults return nil or do nothing, so a drawable without pixels needs
 * no overrides for them. Drawing into a rectangle goes through DrawablePaneDrawTo to the virtual
 * DrawScaled, and masks are drawables too, made through the off-screen registration point and
 * released by unlocking.
 */
#include "graphics/Drawable.h"

#include "graphics/Graphics.h"
#include "graphics/OffscreenDrawablePoint.h"

namespace kq {

namespace {

constexpr int32_t kMaskDepth = 32;

// A white depth-32 surface of the drawable's size, at (0, 0).
Drawable* NewMaskFor(Drawable* drawable) {
  int32_t width = 0;
  int32_t height = 0;
  drawable->GetSize(&width, &height);
  Rect bounds;
  SetRect(&bounds, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
  return gOffscreenDrawables->create(bounds, kMaskDepth);
}

}  // namespace

Drawable::Drawable(int32_t depth) : mDepth(depth) {}

int32_t Drawable::Width() {
  int32_t width = 0;
  int32_t height = 0;
  GetSize(&width, &height);
  return width;
}

int32_t Drawable::Height() {
  int32_t width = 0;
  int32_t height = 0;
  GetSize(&width, &height);
  return height;
}

Drawable::~Drawable() {
  // Gives up the one lock held on the mask, which deletes it unless someone else has locked it.
  if (mMask) DrawableUnlock(mMask);
  mMask = nullptr;
}

void Drawable::GetHandleRecord(DrawableHandleRecord* record) {
  DrawableLock(this);
  record->kind = 0;
  record->handle = nullptr;
  GetSize(&record->width, &record->height);
}

bool Drawable::GetHandleRecordOfKind(DrawableHandleRecord* record, int32_t kind) {
  GetHandleRecord(record);
  // The call above is virtual, so an override may have set the kind. On a match its lock passes to
  // the caller, who ends it with Release.
  if (record->kind == kind) return true;
  DrawableUnlock(this);
  return false;
}

bool Drawable::Release() { return DrawableUnlock(this); }

void Drawable::PreDelete() {}

void Drawable::DropPixbuf() {}

void Drawable::DrawInRect(Graphics* graphics, const Rect& rect, bool useMask) {
  if (!CanDrawWhole()) return;
  Rect source;
  // The source has the rectangle's own size, so nothing is scaled: a rectangle from (10, 20) to
  // (50, 80) takes the 40 by 60 pixels at the top left.
  SetRect(&source, 0, 0, static_cast<int16_t>(rect.right - rect.left), static_cast<int16_t>(rect.bottom - rect.top));
  DrawablePaneDrawTo(this, graphics, source, rect, useMask);
}

GdkPixbuf* Drawable::GetPixbuf() { return nullptr; }

GdkPixmap* Drawable::GetPixmap() { return nullptr; }

bool Drawable::IsPixmapDrawable() { return false; }

void Drawable::DrawScaled(Graphics*, const Rect&, const Rect&, bool) {}

bool Drawable::CanDrawWhole() { return true; }

Graphics* Drawable::NewGraphics() { return nullptr; }

int32_t Drawable::GetHResolution() { return mHResolution; }

int32_t Drawable::GetVResolution() { return mVResolution; }

void Drawable::SetHResolution(int32_t dotsPerInch) { mHResolution = dotsPerInch; }

void Drawable::SetVResolution(int32_t dotsPerInch) { mVResolution = dotsPerInch; }

void Drawable::WritePixel(int32_t, int32_t, uint32_t) {}

void DrawableLock(Drawable* drawable) { ++drawable->mLockCount; }

bool DrawableUnlock(Drawable* drawable) {
  if (--drawable->mLockCount != 0) return false;
  // PreDelete runs while the object is still whole, so overrides in derived classes are reached.
  // After a true result the pointer must not be used again.
  drawable->PreDelete();
  delete drawable;
  return true;
}

int32_t DrawablePageCount(Drawable* drawable) {
  return drawable->mPageProvider ? drawable->mPageProvider->PageCount() : 1;
}

Drawable* DrawablePage(Drawable* drawable, int32_t index) {
  if (drawable->mPageProvider) return drawable->mPageProvider->Page(index);
  // The caller unlocks the page in either case, so handing out the drawable itself needs a lock of
  // its own.
  DrawableLock(drawable);
  return drawable;
}

void DrawableEnsureMask(Drawable* drawable) {
  // If creation fails the mask stays nil, and a later call tries again.
  if (!drawable->mMask) drawable->mMask = NewMaskFor(drawable);
}

void DrawableSetMaskFrom(Drawable* drawable, Drawable* source) {
  if (drawable->mMask) DrawableUnlock(drawable->mMask);
  drawable->mMask = nullptr;
  if (!source) return;
  Drawable* mask = NewMaskFor(drawable);
  drawable->mMask = mask;
  Graphics* graphics = mask ? mask->NewGraphics() : nullptr;
  // Without a Graphics the new mask stays white, which is transparent throughout.
  if (!graphics) return;
  int32_t width = 0;
  int32_t height = 0;
  drawable->GetSize(&width, &height);
  Rect whole;
  SetRect(&whole, 0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height));
  // The black ground makes opaque whatever the source leaves uncovered.
  graphics->PaintRect(whole);
  source->DrawInRect(graphics, whole, false);
  GraphicsDelete(graphics);
}

bool DrawablePaneHasPixmap(Drawable* drawable) { return drawable->GetPixmap() != nullptr; }

void DrawablePaneDrawTo(Drawable* drawable, Graphics* graphics, const Rect& source, const Rect& destination,
                        bool useMask) {
  drawable->DrawScaled(graphics, source, destination, useMask);
}

}  // namespace kq
