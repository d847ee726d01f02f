#include "ui/Pane.h"

#include "kernel/PaneSlots.h"

namespace kq {

Pane::~Pane() { PaneSlotsForget(this); }

void Pane::MouseDrag(int32_t, int32_t) {}

void Pane::Idle() {}

void Pane::LostFocus() {}

void Pane::GotFocus() {}

Pane* Pane::FocusTarget() { return this; }

GtkWidget* Pane::FocusWidget() { return nullptr; }

GtkWidget* Pane::GetWidget() { return nullptr; }

GdkWindow* Pane::GetGdkWindow() { return nullptr; }

Pane* Pane::GetParent() { return nullptr; }

bool Pane::IsWindow() { return false; }

Pane* PaneGetWindow(Pane* pane) {
  if (!pane) return nullptr;
  while (Pane* parent = pane->GetParent()) pane = parent;
  return pane->IsWindow() ? pane : nullptr;
}

}  // namespace kq
