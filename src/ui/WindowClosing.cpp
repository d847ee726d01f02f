/*
 * Closes windows through RuntimeViewWindowClose, whose true result means that the window refused.
 */
#include "ui/WindowClosing.h"

#include "ui/RuntimeViewWindow.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

// False when the window refused to close.
bool CloseForQuit(Window* window, void*) {
  auto* view = dynamic_cast<RuntimeViewWindow*>(window);
  // A window that is no RuntimeViewWindow is passed over and never stops the walk.
  return !view || !RuntimeViewWindowClose(view->TemplateWindow(), true);
}

}  // namespace

void CloseAllWindows() {
  while (RuntimeViewWindow* front = FirstOpenView()) {
    RuntimeViewWindowClose(front->TemplateWindow(), true);
    // The same view still in front means it stayed; going on would ask it forever.
    if (FirstOpenView() == front) return;
  }
}

bool CloseEveryWindowForQuit() { return WindowListForEach(&CloseForQuit, nullptr); }

}  // namespace kq
