// The drawing context that draws on the GdkDrawable of its owner pane with
// the pane's GdkGC and lays text out with Pango. Without an owner, or when the
// owner has no drawable, drawing does nothing and measuring gives 0.
#pragma once

#include <gtk/gtk.h>

#include "graphics/Graphics.h"

namespace kq {

class GraphicsGTK : public Graphics {
 public:
  explicit GraphicsGTK(Pane* owner);
  // Text laid out in the context given, which the drawing context then owns.
  GraphicsGTK(Pane* owner, PangoContext* textContext);
  ~GraphicsGTK() override;

  bool HasClip() override;
  void UpdateFont() override;
  void SetClipRect(const Rect& rect) override;
  void SetPenMode(int32_t mode) override;
  void PenNormal() override;
  void SetForeColor(const RGBColor& color) override;
  void FrameRect(const Rect& rect) override;
  void PaintRect(const Rect& rect) override;
  void FillRect(const Rect& rect) override;
  void EraseRect(const Rect& rect) override;
  void FrameOval(const Rect& rect) override;
  void PaintOval(const Rect& rect) override;
  void FrameRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) override;
  void PaintRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) override;
  void LineTo(int32_t x, int32_t y) override;
  void DrawPolygon(Array* points, bool fill) override;
  void SetTextFont(TULOstring name) override;
  void SetTextSize(float size) override;
  void SetTextFace(uint8_t face) override;
  void SetTextUnit(uint8_t unit) override;
  void DrawText(TULOstring text, int32_t x, int32_t y) override;
  double StringWidth(TULOstring text) override;
  int32_t TextAscent() override;
  int32_t TextDescent() override;
  int32_t TextHeight() override;
  int32_t StringHeight(TULOstring text, int32_t wrapWidth) override;
  void DrawTextInBox(TULOstring text, const Rect& box, int32_t alignment) override;
  void DrawIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) override;
  void GetPixel(int32_t x, int32_t y, RGBColor* color) override;
  void SetPixel(int32_t x, int32_t y, const RGBColor& color) override;
  void DrawFocusRing(const Rect& rect) override;
  intptr_t GetHandle(int32_t kind) override;
  void ClearClip() override;
  const Rect* GetClipRect() override;

  // The owner's drawable, or nil.
  GdkDrawable* TargetDrawable();
  // The owner's GC with this context's fore colour, or nil.
  GdkGC* GraphicsGTKApplyForeColor();

 protected:
  // Text and icons are laid out and measured alike on every surface; these
  // put the finished layout or image on this one. Nothing is put where
  // CanDraw is false.
  virtual bool CanDraw();
  // The layout's top left at (left, top) in drawable coordinates.
  virtual void ShowLayout(PangoLayout* layout, int32_t left, int32_t top);
  virtual void ShowPixbuf(GdkPixbuf* pixbuf, int32_t left, int32_t top);

 private:
  void LoadMetrics();
  bool Underlined() const { return mTextFace & kTextFaceUnderline; }

  PangoFontDescription* mFontDescription = nullptr;
  Rect* mClipRect = nullptr;  // stored shifted by minus the origin
  uint8_t mGCPrepared = 0;
  uint8_t mFontValid = 0;
  uint8_t mMetricsValid = 0;
  int32_t mAscent = 0;
  int32_t mDescent = 0;
  int32_t mHeight = 0;
  PangoContext* mPangoContext;
  PangoLayout* mLayout;
};

// Makes the colour the GC's foreground in the drawable's colormap (the system
// one when it has none): on a true-colour visual its pixel comes from the
// visual's masks, as a plain GDK program's does, with nothing allocated.
void GraphicsGDKSetGCColor(GdkDrawable* drawable, GdkGC* gc, const RGBColor& color);

// Copies the drawable's area, which must lie within it, to the top left of
// the pixbuf (at least as large), a band of rows at a time; false when the
// pixels cannot be read.
bool ReadDrawableArea(GdkDrawable* drawable, int x, int y, int width, int height, GdkPixbuf* pixbuf);

}  // namespace kq
