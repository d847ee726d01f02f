// A pixel surface that can be drawn on through a Graphics and drawn into
// another Graphics. Drawable is the abstract base (resolution, depth, lock
// count, mask, page provider); the concrete off-screen one is a pane of the
// window layer (OffscreenDrawablePoint.h). A drawable starts with one lock,
// its creator's; the last unlock deletes it.
#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>

#include "graphics/Purgeable.h"
#include "kernel/application/Toolbox.h"

namespace kq {

class Drawable;
class Graphics;

// What a drawable hands out as its native handle; the drawable stays locked
// until the receiver calls Release.
struct DrawableHandleRecord {
  int32_t kind;  // 0 none, 6 a GdkPixmap
  void* handle;
  int32_t width;
  int32_t height;
};
static_assert(sizeof(DrawableHandleRecord) == 16 && offsetof(DrawableHandleRecord, handle) == 4 &&
                  offsetof(DrawableHandleRecord, width) == 8 && offsetof(DrawableHandleRecord, height) == 12,
              "drawable handle record");

constexpr int32_t kDrawableHandlePixmap = 6;

// Lets one drawable stand for several images.
class DrawablePageProvider {
 public:
  DrawablePageProvider() = default;
  virtual ~DrawablePageProvider() = default;
  DrawablePageProvider(const DrawablePageProvider&) = delete;
  DrawablePageProvider& operator=(const DrawablePageProvider&) = delete;
  virtual int32_t PageCount() = 0;
  // The page with a lock for the caller, or nil.
  virtual Drawable* Page(int32_t index) = 0;
};

class Drawable : public purgableObject {
 public:
  explicit Drawable(int32_t depth);
  ~Drawable() override;

  // Locks the drawable and fills the record with no handle and the size.
  virtual void GetHandleRecord(DrawableHandleRecord* record);
  // Like GetHandleRecord when the handle is of that kind; otherwise false and nothing stays locked.
  virtual bool GetHandleRecordOfKind(DrawableHandleRecord* record, int32_t kind);
  // Unlocks; true when that deleted the drawable.
  virtual bool Release();
  // Runs just before the last unlock deletes the drawable.
  virtual void PreDelete();
  // Forgets the cached pixel copy, so that the next GetPixbuf reads the pixels again.
  virtual void DropPixbuf();
  // Draws (0, 0, height, width of the rectangle) into the rectangle.
  virtual void DrawInRect(Graphics* graphics, const Rect& rect, bool useMask);
  // An RGBA copy of the pixels, cached; nil when there are none.
  virtual GdkPixbuf* GetPixbuf();
  virtual GdkPixmap* GetPixmap();
  virtual bool IsPixmapDrawable();
  virtual void GetSize(int32_t* width, int32_t* height) = 0;
  virtual void DrawWhole(Graphics* graphics, const Rect& destination, bool useMask) = 0;
  // Draws the source rectangle scaled into the destination (in the graphics'
  // local coordinates). useMask without a mask makes pure white transparent.
  virtual void DrawScaled(Graphics* graphics, const Rect& source, const Rect& destination, bool useMask);
  virtual bool CanDrawWhole();
  // A new Graphics drawing on the drawable, or nil; the caller deletes it.
  virtual Graphics* NewGraphics();
  virtual int32_t GetHResolution();
  virtual int32_t GetVResolution();
  virtual void SetHResolution(int32_t dotsPerInch);
  virtual void SetVResolution(int32_t dotsPerInch);
  // Sets one pixel to 0xRRGGBB, unclipped, and keeps a cached pixel copy in
  // step with it, so that reading pixels back after writing them costs no
  // copy from the X server. Without pixels it does nothing.
  virtual void WritePixel(int32_t x, int32_t y, uint32_t rgb);

  // Of GetSize.
  int32_t Width();
  int32_t Height();
  int32_t Depth() const { return mDepth; }

  uint16_t mLockCount = 1;
  int32_t mHResolution = 72;
  int32_t mVResolution = 72;
  int32_t mDepth;             // as asked for (1, 8, 24 or 32); only stored
  Drawable* mMask = nullptr;  // black opaque, white transparent; one lock held
  DrawablePageProvider* mPageProvider = nullptr;
};

void DrawableLock(Drawable* drawable);
// At 0 the drawable runs PreDelete and deletes itself; true when it did.
bool DrawableUnlock(Drawable* drawable);

// 1 without a page provider.
int32_t DrawablePageCount(Drawable* drawable);
// With a lock for the caller; the drawable itself without a page provider.
Drawable* DrawablePage(Drawable* drawable, int32_t index);

// Gives the drawable a white depth-32 mask of its size unless it has one.
void DrawableEnsureMask(Drawable* drawable);
// Replaces the mask by one made from the source (drawn over black), or removes it for nil.
void DrawableSetMaskFrom(Drawable* drawable, Drawable* source);

bool DrawablePaneHasPixmap(Drawable* drawable);

// Draws the source rectangle of the drawable into the destination of the graphics.
void DrawablePaneDrawTo(Drawable* drawable, Graphics* graphics, const Rect& source, const Rect& destination,
                        bool useMask);

}  // namespace kq
