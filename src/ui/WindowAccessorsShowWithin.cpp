// Showing a window within another: the GTK window stays on top of its parent.
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowObject.h"

namespace kq {

void RuntimeShowWithinWindow(RuntimeObjectHeader* window, RuntimeObjectHeader* parentWindow, int32_t facing) {
  if (!window || !parentWindow) return;
  if (!WindowView(window)) RuntimeShowWindowImpl(window);
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return;
  AsWindowObject(window)->visible = 1;
  WindowShow(view);
  WindowSetPositionAndUpdate(view, WindowView(parentWindow), facing);
}

void RuntimeShowModalWithinWindow(RuntimeObjectHeader* window, RuntimeObjectHeader* parentWindow) {
  RuntimeShowWithinWindow(window, parentWindow, -1);
  if (window && parentWindow) RunWhileWindowShown(window);
}

}  // namespace kq
