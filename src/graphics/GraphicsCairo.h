// The drawing context of a printed page: it draws on the cairo context of the
// page being printed, as vectors (shapes as paths, text as Pango glyphs,
// pictures as images at their own resolution), so that a PDF holds sharp
// lines and searchable text. Coordinates are those of the GDK context it
// derives from; text is sized and measured for the page's 72 dots per inch.
#pragma once

#include <cairo.h>

#include "graphics/GraphicsGDK.h"
#include "graphics/GraphicsGDKCoordinates.h"

namespace kq {

// The cairo context of the page being drawn. The print back end owns it and
// replaces it from page to page; nil between pages, when nothing is drawn.
// Controls and plug-ins paint through GDK: they are handed the page pane's
// white pixmap, and may keep it and draw on it at any time up to the page's
// end. What they draw goes onto the page, above what came before, before
// each vector drawing and at the end of the page.
struct PrintCanvas {
  cairo_t* cr = nullptr;
  GdkDrawable* drawnThroughGDK = nullptr;  // the pane's pixmap once handed out, held until the page ends
  unsigned long drawnArea = 0;  // gathers what is drawn on it, or 0: then all of it is read each time
};

// Puts what was drawn on the handed-out pixmap since last taken onto the
// page, white as transparent, and whitens it for what comes next.
void PrintCanvasTakeGDKDrawing(PrintCanvas* canvas);
// At the end of a page: takes the last of it (when there is a page) and lets go of the pixmap.
void PrintCanvasEndGDKDrawing(PrintCanvas* canvas);

class GraphicsCairo final : public GraphicsGTK {
 public:
  // The canvas must outlive the context.
  GraphicsCairo(Pane* owner, PrintCanvas* canvas);

  void SetClipRect(const Rect& rect) override;
  void ClearClip() override;
  void FrameRect(const Rect& rect) override;
  void PaintRect(const Rect& rect) override;
  void FrameOval(const Rect& rect) override;
  void PaintOval(const Rect& rect) override;
  void LineTo(int32_t x, int32_t y) override;
  void DrawPolygon(Array* points, bool fill) override;
  void DrawDrawable(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable, int32_t sourceX,
                    int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight, bool useMask) override;
  void GetPixel(int32_t x, int32_t y, RGBColor* color) override;
  void SetPixel(int32_t x, int32_t y, const RGBColor& color) override;
  void DrawFocusRing(const Rect& rect) override;
  // The page pane's pixmap and GC, whose drawing reaches the page as pixels.
  intptr_t GetHandle(int32_t kind) override;

 protected:
  bool CanDraw() override;
  void ShowLayout(PangoLayout* layout, int32_t left, int32_t top) override;
  void ShowPixbuf(GdkPixbuf* pixbuf, int32_t left, int32_t top) override;

 private:
  // The page's context, saved, clipped and in the fore colour, or nil; End restores it.
  cairo_t* Begin();
  void End();

  PrintCanvas* mCanvas;
  bool mClipped = false;
  DeviceRect mClip{};  // in drawable coordinates, as the clip was set
};

Graphics* NewGraphicsCairo(Pane* owner, PrintCanvas* canvas);

}  // namespace kq
