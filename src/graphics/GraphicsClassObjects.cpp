// DrawObject of the application's Graphics class: 2-D shapes through the
// shape plotter, in the Graphics' own coordinates.
#include "graphics/GraphicsObject.h"
#include "graphics/ShapePlotter.h"

namespace kq {

void RuntimeGraphicsDrawObjectXY(RuntimeObjectHeader* object, RuntimeObjectHeader* shape, int32_t x, int32_t y) {
  Graphics* graphics = GraphicsForDrawing(object);
  if (!graphics || !shape) return;
  const GraphicsOrigin origin = GraphicsOriginOf(object);
  ShapePlotter(graphics, origin.x, origin.y).DrawAt(shape, x, y);
}

void RuntimeGraphicsDrawObject(RuntimeObjectHeader* object, RuntimeObjectHeader* shape) {
  RuntimeGraphicsDrawObjectXY(object, shape, 0, 0);
}

}  // namespace kq
