#include "graphics/GraphicsObject.h"

#include <algorithm>

#include "graphics/Drawable.h"
#include "graphics/GraphicsClipped.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/Pane.h"  // floor: a drawing surface is a pane, and Graphics draws into panes

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Graphics2D/RuntimeGraphics";

// A picture's pixel copy would go stale under the drawing that follows.
void RuntimeGraphicsDropPixbuf(Graphics* graphics) {
  if (!graphics->mOwner) {
    ReportFailure(kSourcePath, __LINE__, "thePane");
    return;
  }
  if (auto* drawable = dynamic_cast<Drawable*>(graphics->mOwner)) drawable->DropPixbuf();
}

}  // namespace

RuntimeObjectHeader* NewGraphicsObject(Graphics* graphics) {
  RuntimeObjectHeader* object = ObjectDefinitionNewInstance(GraphicsClassDefinition());
  if (!object) {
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
  const Pane* owner = self->graphics ? self->graphics->mOwner : nullptr;
  *x = owner ? owner->mBounds.left : 0;
  *y = owner ? owner->mBounds.top : 0;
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
  const int32_t offsetX = x + self->offsetX;
  const int32_t offsetY = y + self->offsetY;
  auto* enclosing = dynamic_cast<ClippedGraphics*>(inner);
  RuntimeObjectHeader* clip =
      NewGraphicsObject(enclosing ? new ClippedGraphics(enclosing, offsetX, offsetY, width, height)
                                  : new ClippedGraphics(inner, offsetX, offsetY, width, height));
  if (!clip) return nullptr;
  GraphicsObject* clipped = AsGraphicsObject(clip);
  RuntimeLockObject(object);
  clipped->parent = object;
  clipped->offsetX = offsetX;
  clipped->offsetY = offsetY;
  clipped->width = std::min(width, graphicsWidthGetter(object, 0) - x);
  clipped->height = std::min(height, graphicsHeightGetter(object, 0) - y);
  return clip;
}

}  // namespace kq
