// Draws trees of 2-D shapes through a Graphics: every shape becomes a polygon
// outline in its own frame, placed by rotation, scale and position, then
// filled and bordered. Outlines are clipped to a margin around the drawing
// surface first, so that no coordinate handed on wraps in X's 16 bits; shapes
// with a value that is not finite draw nothing.
#pragma once

#include <cstdint>

#include "graphics/Drawable.h"
#include "graphics/Graphics.h"
#include "graphics/PictureSpan.h"
#include "graphics/ShapeOutlines.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

class ShapePlotter {
 public:
  // The offset is added to every coordinate handed to the Graphics.
  ShapePlotter(Graphics* graphics, int32_t offsetX, int32_t offsetY);

  // Groups draw their members at most `depth` levels down.
  void DrawShape(RuntimeObjectHeader* shape, int32_t depth);
  // The shape moved by (x, y) for the time of drawing.
  void DrawAt(RuntimeObjectHeader* shape, double x, double y);

 private:
  void Dispatch(RuntimeObjectHeader* shape, int32_t depth);
  void DrawArcOrCurve(RuntimeObjectHeader* shape);
  void DrawOval(RuntimeObjectHeader* shape);
  void DrawRectShape(RuntimeObjectHeader* shape);
  void DrawString(RuntimeObjectHeader* shape);
  void DrawPixmap(RuntimeObjectHeader* shape);
  void DrawTurnedPixmap(Drawable* drawable, const Span& across, const Span& down, double rotation,
                        int32_t centreX, int32_t centreY);
  // (baselineX, baselineY) is where the unturned text would start, from the shape's position.
  void DrawTurnedText(const StringShapeObject& text, double baselineX, double baselineY, double width);
  void DrawFigure(RuntimeObjectHeader* shape);
  // Fills and borders a placed closed outline.
  void DrawOutline(const Object2DObject& shape, const Outline& placed);

  bool FillDrawn(const Object2DObject& shape);
  bool BorderDrawn(const Object2DObject& shape);
  void UseColor(uint32_t rgb, double alpha);
  // Coordinates + 0.5 (when rounding) truncated, plus the offset; clipped first.
  void FillPolygon(const Outline& placed, bool rounding);
  // MoveTo the first point, LineTo each further one.
  void DrawPolyline(const Outline& placed, bool closed, size_t count);

  Graphics* mGraphics;
  int32_t mOffsetX;
  int32_t mOffsetY;
  ClipBox mBox;
  Outline mOutline;  // reused within one drawing
  Outline mBand;
  Outline mClipped;
};

}  // namespace kq
