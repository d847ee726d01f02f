/*
 * Lets plug-ins read and change the state of a control. Each export first asks PluginCallIsOwn.
 * Where a pane exists, its bounds, visible and enabled values win over the control's own fields,
 * which stand in only while there is none; the panel and focus queries have no such fallback and
 * answer false.
 */
#include "plugins/PluginControlAccessors.h"

#include "plugins/PluginThreadCalls.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"
#include "ui/PaneSlots.h"

namespace kq {

// Makes no PluginCallIsOwn test itself: the exports here that use it have already made theirs.
SubPane* PluginControlPane(RuntimeObjectHeader* control) {
  return control ? AsControlObject(control)->pane : nullptr;
}

void GetControlBounds(RuntimeObjectHeader* control, Rect* bounds) {
  if (!PluginCallIsOwn("GetControlBounds", __builtin_return_address(0))) return;
  if (!control || !bounds) return;
  const ControlObject* self = AsControlObject(control);
  if (self->pane) {
    self->pane->GetBounds(bounds);
    return;
  }
  *bounds = Rect{self->top, self->left, self->bottom, self->right};
}

TULOstring TULOGetControlName(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("TULOGetControlName", __builtin_return_address(0))) return nullptr;
  return control ? StringShare(AsControlObject(control)->name) : nullptr;
}

bool GetControlVisible(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("GetControlVisible", __builtin_return_address(0))) return false;
  if (!control) return false;
  const SubPane* pane = PluginControlPane(control);
  return (pane ? pane->mVisible : AsControlObject(control)->visible) != 0;
}

bool TULOGetControlEnabled(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("TULOGetControlEnabled", __builtin_return_address(0))) return false;
  if (!control) return false;
  const SubPane* pane = PluginControlPane(control);
  return (pane ? pane->mEnabled : AsControlObject(control)->enabled) != 0;
}

void SetControlVisible(RuntimeObjectHeader* control, bool visible) {
  if (!PluginCallIsOwn("SetControlVisible", __builtin_return_address(0))) return;
  if (control) ControlVisibleSetter(control, 0, visible);
}

bool GetTabPanelVisible(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("GetTabPanelVisible", __builtin_return_address(0))) return false;
  // A nil control needs no test of its own, as PluginControlPane answers nil for it.
  const SubPane* pane = PluginControlPane(control);
  return pane && pane->mPanelShown != 0;
}

bool TULOGetControlFocus(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("TULOGetControlFocus", __builtin_return_address(0))) return false;
  SubPane* pane = PluginControlPane(control);
  return pane && GetFocusPane() == pane;
}

void TULOSetControlFocus(RuntimeObjectHeader* control, bool focus) {
  if (!PluginCallIsOwn("TULOSetControlFocus", __builtin_return_address(0))) return;
  SubPane* pane = PluginControlPane(control);
  // Leaves when the focus already is as asked. Passing false for a control without the focus
  // compares false with false and returns, so RuntimeClearFocus below cannot take the focus from
  // another control.
  if (!pane || focus == (GetFocusPane() == pane)) return;
  if (focus) {
    PaneTakeFocus(pane);
  } else {
    RuntimeClearFocus();
  }
}

}  // namespace kq
