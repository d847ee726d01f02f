// The windows that menu dispatch and closing walk: the front window, and a
// window with the windows embedded in it.
#include "ui/EmbeddedWindowControlSeam.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowList.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

bool IsShown(RuntimeObjectHeader* window) {
  const WindowObject* self = AsWindowObject(window);
  return self->pane ? WindowIsVisible(self->pane) : self->visible != 0;
}

template <typename Visit>
void ForEachEmbeddedWindow(RuntimeObjectHeader* window, Visit visit) {
  ControlMap* map = AsWindowObject(window)->controls;
  if (!map) return;
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (RuntimeObjectHeader* container = EmbeddedTemplateWindow(object)) visit(container);
  }
}

}  // namespace

RuntimeObjectHeader* FrontWindowObject() {
  for (uint32_t i = 0; Window* window = WindowListAt(i); ++i) {
    auto* view = dynamic_cast<RuntimeViewWindow*>(window);
    if (view && view->TemplateWindow()) return view->TemplateWindow();
  }
  return nullptr;
}

// Each window's embedded containers are reached through the embedded
// controls of its map, in map order.
void CollectEmbeddedWindows(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list) {
  if (!window) return;
  if (IsShown(window)) list.Append(window);
  ForEachEmbeddedWindow(window, [&](RuntimeObjectHeader* container) {
    if (AsWindowObject(container)->ownHandlers) CollectEmbeddedWindows(container, list);
  });
}

void CollectAllEmbeddedWindows(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list) {
  if (!window) return;
  list.Append(window);
  ForEachEmbeddedWindow(window, [&](RuntimeObjectHeader* container) { CollectAllEmbeddedWindows(container, list); });
}

}  // namespace kq
