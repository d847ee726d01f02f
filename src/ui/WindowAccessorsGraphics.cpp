#include "graphics/GraphicsObject.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowObject.h"

namespace kq {

// The window keeps one Graphics object on its view and hands out references.
RuntimeObjectHeader* windowGraphicsGetter(RuntimeObjectHeader* window, int32_t) {
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return nullptr;
  WindowObject* self = AsWindowObject(window);
  if (!self->graphics) self->graphics = NewGraphicsObject(view->NewGraphics());
  RuntimeLockObject(self->graphics);
  return self->graphics;
}

// References the application still holds then draw nothing instead of
// reaching the deleted view.
void WindowForgetGraphics(RuntimeObjectHeader* window) {
  WindowObject* self = AsWindowObject(window);
  if (!self->graphics) return;
  GraphicsDelete(GraphicsObjectTakeGraphics(self->graphics));
  RuntimeUnlockObject(self->graphics);
  self->graphics = nullptr;
}

}  // namespace kq
