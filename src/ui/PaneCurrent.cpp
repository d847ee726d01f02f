#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/Pane.h"

namespace kq {

namespace {

// The pane whose drawing is current.
Pane* gCurrentPane = nullptr;

}  // namespace

void PaneSetDelegate(Pane* pane, PaneDelegate* delegate) {
  if (pane->mDelegate) ReportFailure("../Common/ClassLib/Pane", 62, "not mDelegate");
  pane->mDelegate = delegate;
}

Pane* PaneCurrentPane() { return gCurrentPane; }

void PaneSetFocus(Pane* pane) {
  if (pane == gCurrentPane) return;
  if (gCurrentPane) gCurrentPane->ResignCurrentPane();
  pane->BecomeCurrentPane();
  pane->CurrentPaneChanged();
  gCurrentPane = pane;
}

// A control's delegate hands the drawing focus to the pane that contains it.
void SubPane::BecomeCurrentPane() {
  if (mDelegate && mDelegate->BecomeCurrentPane(this)) return;
  if (SubPane* parent = GetParent()) parent->BecomeCurrentPane();
}

void SubPane::ResignCurrentPane() {
  if (mDelegate && mDelegate->ResignCurrentPane(this)) return;
  if (SubPane* parent = GetParent()) parent->ResignCurrentPane();
}

void PaneClearFocus() {
  Pane* old = gCurrentPane;
  gCurrentPane = nullptr;
  if (old) old->ResignCurrentPane();
}

}  // namespace kq
