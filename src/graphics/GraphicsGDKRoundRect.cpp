// Rounded rectangles on GDK are drawn by the shape plotter: GDK has no
// primitive for them.
#include <algorithm>

#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsGDK.h"
#include "graphics/ShapePlotter.h"

namespace kq {
namespace {

// Dividing by 257 maps 0 to 65535 exactly onto 0 to 255, so 65535 gives 255 and 32896 gives 128.
// Red ends up in the highest of the three bytes.
uint32_t PackedRGB(const RGBColor& color) {
  return static_cast<uint32_t>(color.red / 257) << 16 | static_cast<uint32_t>(color.green / 257) << 8 |
         static_cast<uint32_t>(color.blue / 257);
}

// A rounded rectangle shape over the rectangle, filled or framed in the fore colour.
void DrawRoundRectShape(Graphics* graphics, const Rect& rect, int32_t cornerWidth, int32_t cornerHeight,
                        bool fill) {
  RuntimeObjectHeader* shape = ObjectDefinitionNewInstance(RoundRectShapeClassDefinition());
  if (!shape) return;
  auto* self = reinterpret_cast<RoundRectShapeObject*>(shape);
  Object2DObject& base = self->rect.base;
  // The smaller edge is taken on each axis, so a rectangle given with its edges swapped draws the
  // same shape.
  const int32_t left = std::min(rect.left, rect.right);
  const int32_t top = std::min(rect.top, rect.bottom);
  self->rect.width = std::abs(rect.right - rect.left) - 1;
  self->rect.height = std::abs(rect.bottom - rect.top) - 1;
  self->cornerWidth = cornerWidth;
  self->cornerHeight = cornerHeight;
  const uint32_t color = PackedRGB(graphics->mForeColor);
  // Fill and border exclude each other: a painted shape has no border, and a framed one leaves its
  // inside alone. The frame's thickness follows the pen's width; its height plays no part.
  base.fill = fill ? 1.0 : 0.0;
  base.fillColor = color;
  base.border = fill ? 0.0 : 1.0;
  base.borderWidth = fill ? 0.0 : graphics->mPenWidth;
  base.borderColor = color;
  const DrawingArea owner = DrawingTargetArea(graphics->mOwner);
  const int32_t ownerLeft = owner.left;
  const int32_t ownerTop = owner.top;
  // The position is the middle of the shape, relative to the owner's area. With left 10, right 31
  // and an owner at 0, the width is 20 and x is 20.
  base.x = left - ownerLeft + self->rect.width / 2;
  base.y = top - ownerTop + self->rect.height / 2;
  ShapePlotter(graphics, ownerLeft, ownerTop).DrawAt(shape, 0, 0);
  // Gives up the instance made above, once the plotter has finished with it.
  RuntimeUnlockObject(shape);
}

}  // namespace

void GraphicsGTK::FrameRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) {
  DrawRoundRectShape(this, rect, cornerWidth, cornerHeight, false);
}

void GraphicsGTK::PaintRoundRect(const Rect& rect, int32_t cornerWidth, int32_t cornerHeight) {
  DrawRoundRectShape(this, rect, cornerWidth, cornerHeight, true);
}

}  // namespace kq
