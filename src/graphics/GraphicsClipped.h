// A drawing context that draws through another one within a rectangle: every
// drawing or measuring call sets the inner context's clip to the rectangle and
// its state to this context's, forwards the call, and puts the inner back as it
// was. The setters, and MoveTo, only store into this context; the inner sees
// the values at the next forwarded call. It does not own the inner context.
#pragma once

#include "graphics/Graphics.h"

namespace kq {

class ClippedGraphics : public Graphics {
 public:
  // (x, y, width, height): the rectangle relative to the inner's owner.
  ClippedGraphics(Graphics* inner, int32_t x, int32_t y, int32_t width, int32_t height);
  // Within another clipped context, in the same owner's coordinates.
  ClippedGraphics(ClippedGraphics* enclosing, int32_t x, int32_t y, int32_t width, int32_t height);

  bool HasClip() override;
  void SetClipRect(const Rect& rect) override;
  void FrameRect(const Rect& rect) override;
  void PaintRect(const Rect& rect) override;
  void EraseRect(const Rect& rect) override;
  void FrameRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) override;
  void PaintRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) override;
  void FrameOval(const Rect& rect) override;
  void PaintOval(const Rect& rect) override;
  void LineTo(int32_t x, int32_t y) override;
  void DrawPolygon(Array* points, bool fill) override;
  void DrawText(TULOstring text, int32_t x, int32_t y) override;
  double StringWidth(TULOstring text) override;
  int32_t DefaultDirection() override;
  int32_t StringDirection(TULOstring text) override;
  int32_t TextAscent() override;
  int32_t TextDescent() override;
  int32_t TextLeading() override;
  int32_t TextHeight() override;
  void DrawDrawable(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable, int32_t sourceX,
                    int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, bool useMask) override;
  int32_t StringHeight(TULOstring text, int32_t wrapWidth) override;
  void DrawTextInBox(TULOstring text, const Rect& box, int32_t alignment) override;
  void DrawIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) override;
  void GetPixel(int32_t x, int32_t y, RGBColor* color) override;
  void SetPixel(int32_t x, int32_t y, const RGBColor& color) override;
  void DrawFocusRing(const Rect& rect) override;
  intptr_t GetHandle(int32_t kind) override;
  void ClearClip() override;
  const Rect* GetClipRect() override;

  Graphics* mInner;
  // Where the application's origin lies, relative to the owner.
  int32_t mClipX;
  int32_t mClipY;
  // The rectangle drawing is kept within, relative to the owner.
  int32_t mClipLeft;
  int32_t mClipTop;
  int32_t mClipRight;
  int32_t mClipBottom;

 private:
  class Forwarding;
};

}  // namespace kq
