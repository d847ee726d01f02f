// The MenuItem methods: the item's children and its constructors.
#include "kernel/exceptions/ExceptionRaise.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuTree.h"

namespace kq {
namespace {

Menu* ModelOf(RuntimeObjectHeader* item, int line) { return MenuOfReceiver(item, line, "self->mImp"); }

// The position of the first direct child whose Name is name; -1 for none.
int32_t ChildPositionNamed(Menu* menu, TULOstring name) {
  for (int32_t i = 0; i < menu->Count(); ++i) {
    if (MenuNamesMatch(MenuOf(menu->ChildObjectAt(i))->mName, name)) return i;
  }
  return -1;
}

}  // namespace

void RuntimeEnableMenu(RuntimeObjectHeader* item) {
  if (Menu* model = ModelOf(item, __LINE__)) model->Enable();
}

// Menus need no closing; only a nil item has an effect: it raises.
void RuntimeCloseMenuItem(RuntimeObjectHeader* item) { ModelOf(item, __LINE__); }

RuntimeObjectHeader* RuntimeMenuItemItem(RuntimeObjectHeader* item, int32_t index) {
  Menu* model = ModelOf(item, __LINE__);
  return model ? MenuChildAt(model, index) : nullptr;
}

int32_t RuntimeMenuItemCount(RuntimeObjectHeader* item) {
  Menu* model = ModelOf(item, __LINE__);
  return model ? model->Count() : 0;
}

RuntimeObjectHeader* RuntimeMenuItemChild(RuntimeObjectHeader* item, TULOstring name) {
  Menu* model = ModelOf(item, __LINE__);
  return model ? MenuChildNamed(model, name) : nullptr;
}

void RuntimeMenuItemAppend(RuntimeObjectHeader* item, RuntimeObjectHeader* child) {
  Menu* model = ModelOf(item, __LINE__);
  if (model && child) model->Append(child);
}

void RuntimeMenuItemInsert(RuntimeObjectHeader* item, int32_t index, RuntimeObjectHeader* child) {
  Menu* model = ModelOf(item, __LINE__);
  if (!model) return;
  if (index < 0 || index > model->Count()) {
    RaiseOutOfBoundsException();
    return;
  }
  if (child) model->Insert(child, index);
}

void RuntimeMenuItemRemoveIndex(RuntimeObjectHeader* item, int32_t index) {
  if (Menu* model = ModelOf(item, __LINE__)) model->RemoveAt(index);
}

void RuntimeMenuItemRemoveItem(RuntimeObjectHeader* item, RuntimeObjectHeader* child) {
  Menu* model = ModelOf(item, __LINE__);
  if (model && child) model->Remove(child);
}

void RuntimeMenuItemRemoveByName(RuntimeObjectHeader* item, TULOstring name) {
  Menu* model = ModelOf(item, __LINE__);
  if (!model) return;
  const int32_t position = ChildPositionNamed(model, name);
  if (position >= 0) model->RemoveAt(position);
}

RuntimeObjectHeader* RuntimeMenuItemLookup(RuntimeObjectHeader* item, TULOstring name) {
  Menu* model = ModelOf(item, __LINE__);
  return model ? MenuLookup(model, name, kMenuNoIndex) : nullptr;
}

RuntimeObjectHeader* RuntimeMenuItemLookupArray(RuntimeObjectHeader* item, TULOstring name, int32_t index) {
  Menu* model = ModelOf(item, __LINE__);
  return model && name ? MenuLookup(model, name, index) : nullptr;
}

// The initializer made the model; only a nil item has an effect: it raises.
void RuntimeMenuItemDefaultConstructor(RuntimeObjectHeader* item) { ModelOf(item, __LINE__); }

void MenuItemConstructor(RuntimeObjectHeader* item, TULOstring text, RuntimeObjectHeader* tag) {
  Menu* model = ModelOf(item, __LINE__);
  if (!model) return;
  model->SetText(text);
  model->SetTag(tag);
}

// Without an item to put in its place, the named child stays.
void RuntimeMenuItemSwap(RuntimeObjectHeader* item, TULOstring name, RuntimeObjectHeader* swapWith) {
  Menu* model = ModelOf(item, __LINE__);
  if (!model || !swapWith) return;
  const int32_t position = ChildPositionNamed(model, name);
  if (position < 0) return;
  // Held across the removal, which may drop the last other reference.
  RuntimeLockObject(swapWith);
  model->RemoveAt(position);
  model->Insert(swapWith, position);
  RuntimeUnlockObject(swapWith);
}

}  // namespace kq
