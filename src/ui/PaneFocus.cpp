/*
 * Traces panes to the window that roots them, and moves the keyboard focus through SetFocusPane.
 */
#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq {

Window* PaneGetWindow(Pane* pane) {
  if (!pane) return nullptr;
  Pane* root = pane;
  while (Pane* parent = root->GetParent()) root = parent;
  return root->IsWindow() ? static_cast<Window*>(root) : nullptr;
}

void PaneTakeFocus(Pane* pane) {
  Window* window = PaneGetWindow(pane);
  if (!window || !pane->AcceptsFocus()) return;
  window->mFocusPane = pane;
  // An inactive window only remembers the pane; the keyboard focus stays where it is.
  if (window->mActive) SetFocusPane(pane);
}

void RuntimeClearFocus() {
  SetFocusPane(nullptr);
  Window* front = FrontWindow();
  if (front) gtk_window_set_focus(front->GetGtkWindow(), nullptr);
}

}  // namespace kq
