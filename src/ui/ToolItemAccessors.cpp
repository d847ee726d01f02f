// ToolItem and ToolButton: each setter stores its value, then every toolbar
// that shows the item builds it again, except Pushed and DropDownMenu, which
// the toolbars apply to the widget they have.
#include "ui/ToolbarImp.h"

namespace kq {
namespace {

// Locks the new object and unlocks the old one, then stores. Passing null gives up the reference
// and empties the field, as the finalizers do.
void StoreObject(RuntimeObjectHeader** field, RuntimeObjectHeader* value) {
  RuntimeLockUnlockObjects(value, *field);
  *field = value;
}

// ToolbarForEachPaneHolding passes its argument on untyped. The setters give it the button itself,
// so the new value is read from the button and must be stored before the call.
void ApplyPushed(ToolbarImp* pane, void* button) {
  auto* item = static_cast<RuntimeObjectHeader*>(button);
  pane->SetItemPushed(item, AsToolButton(item)->pushed == 1);
}

void ApplyDropDownMenu(ToolbarImp* pane, void* button) {
  auto* item = static_cast<RuntimeObjectHeader*>(button);
  pane->SetItemDropDownMenu(item, AsToolButton(item)->dropDownMenu);
}

}  // namespace

void ToolItemInitializer(RuntimeObjectHeader* item) {
  // Written straight to the fields: the setter would also notify toolbars.
  AsToolItem(item)->enabled = 1;
  AsToolItem(item)->secondFlag = 1;
}

void ToolItemFinalizer(RuntimeObjectHeader* item) {
  ToolItemObject* self = AsToolItem(item);
  StoreObject(&self->held, nullptr);
  StringRelease(self->helpTag);
  StringRelease(self->name);
  // Cleared so that no pointer to a released string stays behind.
  self->helpTag = self->name = nullptr;
}

void ToolItemEnabledSetter(RuntimeObjectHeader* item, int32_t, bool enabled) {
  if (!item) return;
  AsToolItem(item)->enabled = enabled;
  ToolbarItemChanged(item);
}

void ToolItemHelpTagSetter(RuntimeObjectHeader* item, int32_t, TULOstring helpTag) {
  if (!item) return;
  StringAssign(&AsToolItem(item)->helpTag, &helpTag);
  ToolbarItemChanged(item);
}

void ToolButtonInitializer(RuntimeObjectHeader* button) { AsToolButton(button)->style = kToolPushButton; }

// Releases only what ToolButton adds; the help tag, name and held object are left to
// ToolItemFinalizer.
void ToolButtonFinalizer(RuntimeObjectHeader* button) {
  ToolButtonObject* self = AsToolButton(button);
  StringRelease(self->caption);
  self->caption = nullptr;
  StoreObject(&self->icon, nullptr);
  StoreObject(&self->dropDownMenu, nullptr);
}

void ToolButtonCaptionSetter(RuntimeObjectHeader* button, int32_t, TULOstring caption) {
  if (!button) return;
  StringAssign(&AsToolButton(button)->caption, &caption);
  ToolbarItemChanged(button);
}

void ToolButtonIconSetter(RuntimeObjectHeader* button, int32_t, RuntimeObjectHeader* icon) {
  if (!button) return;
  StoreObject(&AsToolButton(button)->icon, icon);
  ToolbarItemChanged(button);
}

// The code is stored without a check. As the style decides what kind of item the button is, the
// toolbars rebuild it rather than adjust it.
void ToolButtonStyleSetter(RuntimeObjectHeader* button, int32_t, int32_t style) {
  if (!button) return;
  AsToolButton(button)->style = style;
  ToolbarItemChanged(button);
}

// A nil button reads as not pushed.
bool ToolButtonPushedGetter(RuntimeObjectHeader* button, int32_t) { return button && AsToolButton(button)->pushed; }

void ToolButtonPushedSetter(RuntimeObjectHeader* button, int32_t, bool pushed) {
  if (!button) return;
  AsToolButton(button)->pushed = pushed;
  // The value is kept for every style, but only a toggle button has it applied: on a push button,
  // style 0, setting it changes the field and nothing in the toolbars.
  if (AsToolButton(button)->style == kToolToggleButton) ToolbarForEachPaneHolding(button, &ApplyPushed, button);
}

void ToolButtonDropDownMenuSetter(RuntimeObjectHeader* button, int32_t, RuntimeObjectHeader* menu) {
  if (!button) return;
  StoreObject(&AsToolButton(button)->dropDownMenu, menu);
  const int32_t style = AsToolButton(button)->style;
  // The menu is likewise held whatever the style, and the panes hear of it only for styles 3 and
  // 4, the two that drop down.
  if (style == kToolDropDownButton || style == kToolDropDownArrowButton) {
    ToolbarForEachPaneHolding(button, &ApplyDropDownMenu, button);
  }
}

}  // namespace kq
