/*
 * Walks the window list with callbacks to count windows or to find one by index, and moves the
 * focus to a window. Counting and finding share CountedWindowObject, so an index from 0 to
 * getWindowCount() - 1 finds a window as long as the list does not change in between.
 */
#include "ui/SmallExportsWindows.h"

#include "ui/ControlAccessors.h"
#include "ui/PaneSlots.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowList.h"
#include "ui/WindowObject.h"

namespace kq {

namespace {

struct WindowSearch {
  int32_t remaining;  // windows still to pass over
  RuntimeObjectHeader* found;
};

// Only the application's windows count, and none that is already closing.
RuntimeObjectHeader* CountedWindowObject(Window* window) {
  auto* view = dynamic_cast<RuntimeViewWindow*>(window);
  return view && !view->mClosing ? view->TemplateWindow() : nullptr;
}

bool CountWindow(Window* window, void* argument) {
  if (CountedWindowObject(window)) ++*static_cast<int32_t*>(argument);
  return true;
}

bool FindWindow(Window* window, void* argument) {
  auto* search = static_cast<WindowSearch*>(argument);
  RuntimeObjectHeader* object = CountedWindowObject(window);
  if (!object) return true;
  // With index 1, the first counted window sees 1 and is passed over, and the second sees 0 and is
  // taken. Skipped windows have already returned above and do not use up the index.
  if (search->remaining-- > 0) return true;
  search->found = object;
  // False ends the walk at the window found.
  return false;
}

}  // namespace

int32_t getWindowCount() {
  int32_t count = 0;
  WindowListForEach(CountWindow, &count);
  return count;
}

RuntimeObjectHeader* getWindow(int32_t index) {
  if (index < 0) return nullptr;
  WindowSearch search{index, nullptr};
  WindowListForEach(FindWindow, &search);
  RuntimeLockObject(search.found);
  return search.found;
}

void formSetFocus(RuntimeObjectHeader* window) {
  if (!window) return;
  WindowObject* self = AsWindowObject(window);
  if (RuntimeViewWindow* view = self->pane) {
    // GTK's own focus widget is cleared as well, so that no control's widget goes on receiving
    // keys while the view is the focus pane.
    gtk_window_set_focus(view->GetGtkWindow(), nullptr);
    SetFocusPane(view);
  } else if (self->embeddedControl) {
    RuntimeSetFocus(self->embeddedControl);
  }
}

void clearFocus() { RuntimeClearFocus(); }

int32_t WindowToWindowPtr(RuntimeObjectHeader* window) { return WindowHandleGetter(window, 0); }

}  // namespace kq
