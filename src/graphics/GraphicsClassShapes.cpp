// The shape-drawing methods of the application's Graphics class.
#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsObject.h"

namespace kq {
namespace {

// The application's rectangle in the owner's coordinates.
Rect OwnerRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height) {
  // The application counts from its own origin while the context counts from the owner's, so the
  // origin is added to the position only. With an origin of 5, an x of 10 and a width of 20, the
  // edges are 15 and 35.
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  const int32_t left = x + origin.x;
  const int32_t top = y + origin.y;
  Rect rect;
  // SetRect takes edges, not a size, so right and bottom are worked out from the shifted left and
  // top.
  SetRect(&rect, static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
          static_cast<int16_t>(top + height));
  return rect;
}

// Common path of the rectangle and oval methods, which differ only in the member function they
// pass. The call through the member pointer dispatches like an ordinary one, so an override in a
// derived context still runs. Nothing is drawn without a context.
void DrawInRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height,
                void (Graphics::*draw)(const Rect&)) {
  if (Graphics* graphics = GraphicsForDrawing(object)) (graphics->*draw)(OwnerRect(object, x, y, width, height));
}

// The corner sizes are lengths, not positions, so they go through without the origin.
void DrawInRoundRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height,
                     int32_t cornerWidth, int32_t cornerHeight, void (Graphics::*draw)(const Rect&, int32_t, int32_t)) {
  if (Graphics* graphics = GraphicsForDrawing(object))
    (graphics->*draw)(OwnerRect(object, x, y, width, height), cornerWidth, cornerHeight);
}

// Icons are drawn at a fixed 32 by 32; only the position comes from the application.
void DrawIconAt(RuntimeObjectHeader* object, int32_t kind, int32_t x, int32_t y) {
  Graphics* graphics = GraphicsForDrawing(object);
  if (!graphics) return;
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  graphics->DrawIcon(kind, x + origin.x, y + origin.y, 32, 32);
}

// A null array, or one with an upper bound below 1, is dropped before a context is asked for. The
// points are passed on unshifted, unlike the coordinates of the other shapes.
void DrawPolygonOf(RuntimeObjectHeader* object, Array* points, bool fill) {
  if (!points || RuntimeUBound(points) < 1) return;
  if (Graphics* graphics = GraphicsForDrawing(object)) graphics->DrawPolygon(points, fill);
}

}  // namespace

void RuntimeGraphicsClearRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawInRect(object, x, y, width, height, &Graphics::EraseRect);
}

void RuntimeGraphicsDrawLine(RuntimeObjectHeader* object, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Graphics* graphics = GraphicsForDrawing(object);
  if (!graphics) return;
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  // MoveTo has to come first, since LineTo draws from wherever the pen is. Both ends get the same
  // origin.
  graphics->MoveTo(x1 + origin.x, y1 + origin.y);
  graphics->LineTo(x2 + origin.x, y2 + origin.y);
}

// The Draw methods use the Frame functions, which outline, and the Fill methods use the Paint
// functions, which fill the inside.
void RuntimeGraphicsDrawOval(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawInRect(object, x, y, width, height, &Graphics::FrameOval);
}

void RuntimeGraphicsDrawRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawInRect(object, x, y, width, height, &Graphics::FrameRect);
}

void RuntimeGraphicsDrawRoundRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t cornerWidth, int32_t cornerHeight) {
  DrawInRoundRect(object, x, y, width, height, cornerWidth, cornerHeight, &Graphics::FrameRoundRect);
}

void RuntimeGraphicsFillOval(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawInRect(object, x, y, width, height, &Graphics::PaintOval);
}

void RuntimeGraphicsFillRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawInRect(object, x, y, width, height, &Graphics::PaintRect);
}

void RuntimeGraphicsFillRoundRect(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height,
                                  int32_t cornerWidth, int32_t cornerHeight) {
  DrawInRoundRect(object, x, y, width, height, cornerWidth, cornerHeight, &Graphics::PaintRoundRect);
}

// Takes the same path as the rectangles, so the ring is given in the application's coordinates as
// well.
void RuntimeGraphicsDrawFocusRing(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width, int32_t height) {
  DrawInRect(object, x, y, width, height, &Graphics::DrawFocusRing);
}

void graphicsDrawStopIcon(RuntimeObjectHeader* object, int32_t x, int32_t y) { DrawIconAt(object, kIconStop, x, y); }

void graphicsDrawNoteIcon(RuntimeObjectHeader* object, int32_t x, int32_t y) { DrawIconAt(object, kIconNote, x, y); }

void graphicsDrawCautionIcon(RuntimeObjectHeader* object, int32_t x, int32_t y) {
  DrawIconAt(object, kIconCaution, x, y);
}

// The context adds the owner's position to the points itself.
void graphicsDrawPolygon(RuntimeObjectHeader* object, Array* points) { DrawPolygonOf(object, points, false); }

void graphicsFillPolygon(RuntimeObjectHeader* object, Array* points) { DrawPolygonOf(object, points, true); }

// Reads through GraphicsOf, while the methods that draw go through GraphicsForDrawing.
uint32_t graphicsPixelGetter(RuntimeObjectHeader* object, int32_t x, int32_t y) {
  Graphics* graphics = GraphicsOf(object);
  if (!graphics) return 0;
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  // Starting from black gives a defined answer if GetPixel leaves the colour untouched.
  RGBColor color = kBlackColor;
  graphics->GetPixel(x + origin.x, y + origin.y, &color);
  return RGBFromColor(color);
}

// Second function of the Pixel entry in the method table, called with the colour after the
// coordinates.
void graphicsPixelSetter(RuntimeObjectHeader* object, int32_t x, int32_t y, uint32_t color) {
  Graphics* graphics = GraphicsForDrawing(object);
  if (!graphics) return;
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  graphics->SetPixel(x + origin.x, y + origin.y, RGBColorFromRGB(color));
}

// Pages belong to the owner, not to the context, so the request goes to the drawing target. A
// context without an owner ignores it.
void RuntimeGraphicsNextPage(RuntimeObjectHeader* object) {
  Graphics* graphics = GraphicsForDrawing(object);
  if (graphics && graphics->mOwner) gDrawingTarget->nextPage(graphics->mOwner);
}

// The kind is handed to the context unchecked by this method; 0 means that there is no context or
// that GetHandle itself gave 0.
intptr_t RuntimeGraphicsHandleGetter(RuntimeObjectHeader* object, int32_t kind) {
  Graphics* graphics = GraphicsOf(object);
  return graphics ? graphics->GetHandle(kind) : 0;
}

}  // namespace kq
