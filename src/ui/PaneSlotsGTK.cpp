#include "ui/PaneSlots.h"

#include "ui/Window.h"
#include "ui/WindowFocusGTK.h"

namespace kq {

namespace {

Pane* gMouseDownPane = nullptr;
Pane* gFocusPane = nullptr;

}  // namespace

void ClearWindowFocus(Pane* pane) {
  Window* window = PaneGetWindow(pane);
  if (window) gtk_window_set_focus(window->GetGtkWindow(), nullptr);
}

Pane* RuntimeGetMouseDownPane() { return gMouseDownPane; }

void RuntimeSetMouseDownPane(Pane* pane) { gMouseDownPane = pane; }

void RuntimeClearMouseDownPane() { gMouseDownPane = nullptr; }

Pane* GetFocusPane() { return gFocusPane; }

void SetFocusPane(Pane* pane) {
  Pane* target = pane ? pane->GetSelfPane() : nullptr;
  if (target == gFocusPane) return;
  Pane* old = gFocusPane;
  gFocusPane = nullptr;
  // The old pane's handler may close the new one or its window: the new pane
  // is held across it, and one closed meanwhile takes no focus.
  const bool held = old && target && target->HoldChain();
  if (old) old->LostFocus();
  if (held && target->ReleaseChain()) return;
  if (gFocusPane || !target) return;
  gFocusPane = target;
  ClearWindowFocus(target);
  if (GtkWidget* widget = target->GetWidget()) gtk_widget_grab_focus(widget);
  if (gFocusPane) gFocusPane->GotFocus();
}

void PaneSlotsForget(Pane* pane) {
  if (gFocusPane == pane) gFocusPane = nullptr;
  if (gMouseDownPane == pane) gMouseDownPane = nullptr;
}

}  // namespace kq
