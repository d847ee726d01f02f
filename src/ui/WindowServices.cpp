/*
 * Carries out show, hide, close and modal requests on a window object and its view. Show and hide
 * record the wish in the object's visible field, which also serves while there is no view, and
 * then act on the view if there is one.
 */
#include "ui/WindowServices.h"

#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowObject.h"

namespace kq {

void RuntimeShowAsWindow(RuntimeObjectHeader* window) {
  if (!window) return;
  AsWindowObject(window)->visible = 1;
  if (!WindowView(window)) RuntimeShowWindowImpl(window);
}

// Presenting shows the pending windows at once, this one among them.
void RuntimeShowWindow(RuntimeObjectHeader* window) {
  if (!window) return;
  AsWindowObject(window)->visible = 1;
  RuntimeViewWindow* view = WindowView(window);
  // Unlike RuntimeShowAsWindow, this makes no view.
  if (!view) return;
  WindowShow(view);
  view->ShowWindow();
}

void RuntimeHideWindow(RuntimeObjectHeader* window) {
  if (!window) return;
  AsWindowObject(window)->visible = 0;
  if (RuntimeViewWindow* view = WindowView(window)) WindowHide(view);
}

void RuntimeCloseWindow(RuntimeObjectHeader* window) { RuntimeViewWindowClose(window, false); }

void RuntimeShowModal(RuntimeObjectHeader* window) {
  if (!window) return;
  if (!WindowView(window)) RuntimeShowWindowImpl(window);
  // Read again, since the call above may have made the view.
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return;
  WindowShow(view);
  view->ShowWindow();
  RunWhileWindowShown(window);
}

}  // namespace kq
