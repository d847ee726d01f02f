// The windows that menu dispatch and closing walk: the front window, and a
// window with the windows embedded in it.
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowList.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

bool IsShown(RuntimeObjectHeader* window) {
  const WindowObject* self = AsWindowObject(window);
  return self->pane ? WindowIsVisible(self->pane) : self->visible != 0;
}

}  // namespace

RuntimeObjectHeader* FrontWindowObject() {
  for (uint32_t i = 0; Window* window = WindowListAt(i); ++i) {
    auto* view = dynamic_cast<RuntimeViewWindow*>(window);
    if (view && view->TemplateWindow()) return view->TemplateWindow();
  }
  return nullptr;
}

// Windows are embedded through EmbeddedWindowControls, which the run-time
// does not have yet: a window is collected alone.
void CollectEmbeddedWindows(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list) {
  if (window && IsShown(window)) list.Append(window);
}

void CollectAllEmbeddedWindows(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list) {
  if (window) list.Append(window);
}

}  // namespace kq
