/*
 * Ties a drawing context to the reference-counted object the application holds, from creation
 * through clipping to destruction. The object owns its context until the destructor deletes it or
 * GraphicsObjectTakeGraphics hands it back, after which lookups yield nil. Drawing goes through
 * GraphicsForDrawing, which first drops the owner's cached pixels, while measuring uses GraphicsOf
 * and leaves them alone. A clip made here holds a lock on the object it came from.
 */
#include "graphics/GraphicsObject.h"

#include <algorithm>

#include "graphics/Drawable.h"
#include "graphics/DrawingTargetPoint.h"
#include "graphics/GraphicsClipped.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Graphics2D/RuntimeGraphics";

// A picture's pixel copy would go stale under the drawing that follows.
void RuntimeGraphicsDropPixbuf(Graphics* graphics) {
  // A context without an owner is reported but not refused: GraphicsForDrawing still returns it,
  // so the drawing goes ahead.
  if (!graphics->mOwner) {
    ReportFailure(kSourcePath, __LINE__, "thePane");
    return;
  }
  if (Drawable* drawable = gDrawingTarget->offscreenOf(graphics->mOwner)) drawable->DropPixbuf();
}

}  // namespace

RuntimeObjectHeader* NewGraphicsObject(Graphics* graphics) {
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(GraphicsClassDefinition());
  if (!object) {
    // Ownership passed in with the call, so the context is deleted even on failure and the caller
    // must not touch it again.
    GraphicsDelete(graphics);
    return nullptr;
  }
  AsGraphicsObject(object)->graphics = graphics;
  return object;
}

Graphics* GraphicsObjectTakeGraphics(RuntimeObjectHeader* object) {
  Graphics* graphics = AsGraphicsObject(object)->graphics;
  AsGraphicsObject(object)->graphics = nullptr;
  return graphics;
}

void ControlGraphicsOrigin(RuntimeObjectHeader* object, int32_t* x, int32_t* y) {
  const GraphicsObject* self = AsGraphicsObject(object);
  const DrawingArea owner = DrawingTargetArea(self->graphics ? self->graphics->mOwner : nullptr);
  *x = owner.left;
  *y = owner.top;
  // Only clipped objects have a parent. Their offsets already include those of enclosing clips, so
  // one addition is enough and the parent chain is not walked.
  if (!self->parent) return;
  *x += self->offsetX;
  *y += self->offsetY;
}

Graphics* GraphicsOf(RuntimeObjectHeader* object) { return object ? AsGraphicsObject(object)->graphics : nullptr; }

Graphics* GraphicsForDrawing(RuntimeObjectHeader* object) {
  Graphics* graphics = GraphicsOf(object);
  if (graphics) RuntimeGraphicsDropPixbuf(graphics);
  return graphics;
}

void RuntimeGraphicsDestructor(RuntimeObjectHeader* object) {
  GraphicsObject* self = AsGraphicsObject(object);
  if (self->parent) RuntimeUnlockObject(self->parent);
  self->parent = nullptr;
  GraphicsDelete(self->graphics);
  self->graphics = nullptr;
}

// The clip rectangle is given to the context in the owner's coordinates, so a
// Graphics clipped twice still clips where the application sees it.
RuntimeObjectHeader* RuntimeGraphicsClip(RuntimeObjectHeader* object, int32_t x, int32_t y, int32_t width,
                                         int32_t height) {
  Graphics* inner = GraphicsOf(object);
  if (!inner) return nullptr;
  const GraphicsObject* self = AsGraphicsObject(object);
  // Offsets accumulate: clipping at x 10 inside a clip whose offset is 5 stores 15.
  const int32_t offsetX = x + self->offsetX;
  const int32_t offsetY = y + self->offsetY;
  auto* enclosing = dynamic_cast<ClippedGraphics*>(inner);
  RuntimeObjectHeader* clip =
      NewGraphicsObject(enclosing ? new ClippedGraphics(enclosing, offsetX, offsetY, width, height)
                                  : new ClippedGraphics(inner, offsetX, offsetY, width, height));
  if (!clip) return nullptr;
  GraphicsObject* clipped = AsGraphicsObject(clip);
  // Locked only once the clip exists, so the failure return above has nothing to undo; the
  // destructor releases it.
  RuntimeLockObject(object);
  clipped->parent = object;
  clipped->offsetX = offsetX;
  clipped->offsetY = offsetY;
  // Limited to what remains of the parent: at x 80 in a parent 100 wide, a requested width of 50
  // becomes 20.
  clipped->width = std::min(width, graphicsWidthGetter(object, 0) - x);
  clipped->height = std::min(height, graphicsHeightGetter(object, 0) - y);
  return clip;
}

}  // namespace kq
