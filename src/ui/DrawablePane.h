// The off-screen drawable: a GdkPixmap at the screen's depth with its own GC
// and a cached RGBA copy of its pixels, which is at the same time a Pane, so
// that a Graphics draws on it exactly as on a window. Pictures, off-screen
// buffers and printed pages are DrawablePanes. A new one is white.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "graphics/Drawable.h"
#include "ui/Pane.h"

namespace kq {

class DrawablePane : public Drawable, public Pane {
 public:
  // Width and height are those of the bounds; the pixmap has at least one
  // pixel each way. Without a display there is no pixmap.
  DrawablePane(const Rect& bounds, int32_t depth);
  ~DrawablePane() override;

  void GetHandleRecord(DrawableHandleRecord* record) override;
  bool GetHandleRecordOfKind(DrawableHandleRecord* record, int32_t kind) override;
  // Holding the pane locks the drawable, releasing it unlocks it.
  Pane* Retain() override;
  bool Release() override;
  // Closes the pane side.
  void PreDelete() override;
  void DropPixbuf() override;
  GdkPixbuf* GetPixbuf() override;
  GdkPixmap* GetPixmap() override;
  bool IsPixmapDrawable() override;
  void GetSize(int32_t* width, int32_t* height) override;
  void DrawWhole(Graphics* graphics, const Rect& destination, bool useMask) override;
  void DrawScaled(Graphics* graphics, const Rect& source, const Rect& destination, bool useMask) override;
  Graphics* NewGraphics() override;
  GdkGC* CreateGC() override;
  GdkWindow* GetGdkWindow() override;
  void WritePixel(int32_t x, int32_t y, uint32_t rgb) override;

  // The source area scaled to the whole size, of which only the part at the
  // offset and of the part's size is made: a picture drawn far larger than
  // what shows of it costs no more than what shows.
  struct ScaledPart {
    Rect source;
    int32_t width;
    int32_t height;
    int32_t partX;
    int32_t partY;
    int32_t partWidth;
    int32_t partHeight;
  };

 private:
  GdkGC* mGC = nullptr;
  GdkPixmap* mPixmap = nullptr;
  GdkPixbuf* mPixbuf = nullptr;  // nil until asked for
  // The last scaled part, kept and dropped with mPixbuf, so that repeated
  // scaled draws neither read back nor scale again.
  GdkPixbuf* mScaled = nullptr;
  ScaledPart mScaledPart{};

  // The part's pixels; nil when its source area does not lie within the
  // drawable. Owned by the drawable.
  GdkPixbuf* ScaledPixbuf(const ScaledPart& part);
};
// Pictures, masks and plug-ins' picture buffers hand these out as drawables.
static_assert(sizeof(DrawablePane) == 136, "off-screen drawable");

}  // namespace kq
