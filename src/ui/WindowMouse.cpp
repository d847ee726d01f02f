// Clicks and wheel turns reach the window's top-level panes, topmost first.
#include "ui/Window.h"

namespace kq {

// The window and the pane are held around the pane's MouseDown: a pane or
// window closed meanwhile is deleted at its release, and the click counts as
// handled.
bool Window::MouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  mClickPane = nullptr;
  if (mTopLevelPanes.Count() == 0 || mClosing) return false;
  for (uint32_t i = mTopLevelPanes.Count(); i-- > 0 && !mClosing;) {
    if (i >= mTopLevelPanes.Count()) continue;
    SubPane* pane = mTopLevelPanes[i];
    if (!pane->HitTest(x, y)) continue;
    Retain();
    pane->Retain();
    const bool handled = pane->MouseDown(x, y, modifiers);
    const bool passesThrough = pane->PassesClicksThrough();
    if (pane->Release()) {
      Release();
      return true;
    }
    const bool closing = mClosing;
    if (Release() || closing || handled) return true;
    if (!passesThrough) {
      mClickPane = pane;
      return true;
    }
  }
  return false;
}

bool Window::MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  for (uint32_t i = mTopLevelPanes.Count(); i-- > 0;) {
    SubPane* pane = mTopLevelPanes[i];
    if (pane->HitTest(x, y) && pane->MouseWheel(x, y, dx, dy)) return true;
  }
  return false;
}

}  // namespace kq
