// Paint on the view: the window object's Paint event draws through a Graphics
// object that borrows the context the view is being drawn with.
#include "graphics/GraphicsObject.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"

namespace kq {

// The context stays the caller's: the object gives it back after the event,
// and a Graphics kept by the application afterwards draws nothing.
void RuntimeViewWindow::PaintWindow(Graphics* graphics) {
  RuntimeObjectHeader* window = TemplateWindow();
  if (mClosing || !window || !graphics) return;
  auto handler =
      reinterpret_cast<void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*)>(WindowEventHandler(window, kWindowPaint));
  if (!handler) return;
  RuntimeObjectHeader* g = NewGraphicsObject(graphics);
  if (!g) return;
  Retain();
  handler(window, g);
  GraphicsObjectTakeGraphics(g);
  RuntimeUnlockObject(g);
  Release();
}

}  // namespace kq
