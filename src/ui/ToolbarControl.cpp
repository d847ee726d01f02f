// The Toolbar control: its own list of items, and the pane that shows the
// ToolButtons among them. The list may hold plain ToolItems, which are
// counted and returned but not shown; the pane's positions count only the
// ToolButtons.
#include "ui/MenuItemObject.h"
#include "ui/ToolbarImp.h"

namespace kq {
namespace {

// The toolbars that have a pane, for the items' setters to bring up to date.
SimpleVector<RuntimeObjectHeader*>& Toolbars() {
  // Built on first use. The pointers are not retained, so ToolbarFinalizer must take a toolbar out
  // before the object goes away.
  static SimpleVector<RuntimeObjectHeader*> toolbars;
  return toolbars;
}

// Compares identity and answers the first match, so an object listed twice is found at its earlier
// place.
int32_t IndexIn(SimpleVector<RuntimeObjectHeader*>& list, RuntimeObjectHeader* object) {
  for (uint32_t i = 0; i < list.Count(); ++i) {
    if (list[i] == object) return static_cast<int32_t>(i);
  }
  return -1;
}

ToolItemList& ItemsOf(RuntimeObjectHeader* toolbar) { return *AsToolbar(toolbar)->items; }

ToolbarImp* PaneOf(RuntimeObjectHeader* toolbar) { return static_cast<ToolbarImp*>(AsControlObject(toolbar)->pane); }

int32_t Count(RuntimeObjectHeader* toolbar) { return static_cast<int32_t>(ItemsOf(toolbar).Count()); }

// The pane's position of the list's entry at index: the ToolButtons before it.
int32_t PanePosition(RuntimeObjectHeader* toolbar, int32_t index) {
  // For a list of button, plain item, button, index 2 gives 1 and index 3 gives 2. The entry at
  // index is not looked at, so the answer is the same just before that entry is removed and just
  // after it is inserted.
  int32_t position = 0;
  for (int32_t i = 0; i < index; ++i) {
    if (IsToolButton(ItemsOf(toolbar)[static_cast<uint32_t>(i)])) ++position;
  }
  return position;
}

}  // namespace

// ItemsOf dereferences the list without a test, so it has to exist from the start, even while
// there is no pane.
void ToolbarInitializer(RuntimeObjectHeader* toolbar) { AsToolbar(toolbar)->items = new ToolItemList(); }

void ToolbarFinalizer(RuntimeObjectHeader* toolbar) {
  SimpleVector<RuntimeObjectHeader*>& toolbars = Toolbars();
  const int32_t registered = IndexIn(toolbars, toolbar);
  // The toolbar leaves the registry before its list is released, so that ToolbarItemChanged can't
  // come upon a toolbar without a list.
  if (registered >= 0) toolbars.RemoveAt(static_cast<uint32_t>(registered));
  ToolItemList* items = AsToolbar(toolbar)->items;
  if (!items) return;
  AsToolbar(toolbar)->items = nullptr;
  for (uint32_t i = 0; i < items->Count(); ++i) RuntimeUnlockObject((*items)[i]);
  delete items;
}

void ToolbarCreatePane(RuntimeObjectHeader* toolbar) {
  ControlObject* control = AsControlObject(toolbar);
  control->lockLeft = control->lockTop = control->lockRight = 1;
  ToolbarImp* pane = NewToolbarImp(toolbar);
  control->pane = pane;
  // The pane may be created more than once for a toolbar, but a second entry would make
  // ToolbarItemChanged replace each changed item twice.
  if (IndexIn(Toolbars(), toolbar) < 0) Toolbars().Append(toolbar);
  ToolItemList& items = ItemsOf(toolbar);
  // Items inserted before the pane existed went into the list only; here the ToolButtons among
  // them are shown, in list order.
  for (uint32_t i = 0; i < items.Count(); ++i) {
    if (IsToolButton(items[i])) pane->AppendItem(items[i]);
  }
  if (!control->enabled) pane->BroadcastState(kPaneStateDisable);
  if (!control->visible) pane->BroadcastState(kPaneStateHide);
}

void ToolbarAppendItem(RuntimeObjectHeader* toolbar, RuntimeObjectHeader* item) {
  if (toolbar) ToolbarInsertItem(toolbar, Count(toolbar), item);
}

int32_t ToolbarItemCount(RuntimeObjectHeader* toolbar) { return toolbar ? Count(toolbar) : 0; }

void ToolbarInsertItem(RuntimeObjectHeader* toolbar, int32_t index, RuntimeObjectHeader* item) {
  if (!toolbar || !item) return;
  // Any index out of range appends: with 3 items, both -1 and 7 become 3.
  if (index < 0 || index > Count(toolbar)) index = Count(toolbar);
  // This reference belongs to the list, and ToolbarRemoveItem or the finalizer gives it back.
  RuntimeLockObject(item);
  ItemsOf(toolbar).InsertAt(static_cast<uint32_t>(index), item);
  ToolbarImp* pane = PaneOf(toolbar);
  if (pane && IsToolButton(item)) pane->InsertItem(PanePosition(toolbar, index), item);
}

RuntimeObjectHeader* ToolbarGetItem(RuntimeObjectHeader* toolbar, int32_t index) {
  if (!toolbar || index < 0 || index >= Count(toolbar)) return nullptr;
  // The caller gets a reference of its own, unlike with the pane's GetItem.
  return Retained(ItemsOf(toolbar)[static_cast<uint32_t>(index)]);
}

void ToolbarRemoveItem(RuntimeObjectHeader* toolbar, int32_t index) {
  if (!toolbar || index < 0 || index >= Count(toolbar)) return;
  RuntimeObjectHeader* item = ItemsOf(toolbar)[static_cast<uint32_t>(index)];
  ToolbarImp* pane = PaneOf(toolbar);
  if (pane && IsToolButton(item)) pane->RemoveItemAt(PanePosition(toolbar, index));
  ItemsOf(toolbar).RemoveAt(static_cast<uint32_t>(index));
  // Released last, because this may be the final reference and the item is still examined above.
  RuntimeUnlockObject(item);
}

void ToolbarItemChanged(RuntimeObjectHeader* item) {
  // ToolbarRemoveItem gives up the list's reference, which may be the only one; this one carries
  // the item over to the insertion.
  RuntimeLockObject(item);
  SimpleVector<RuntimeObjectHeader*>& toolbars = Toolbars();
  for (uint32_t t = 0; t < toolbars.Count(); ++t) {
    RuntimeObjectHeader* toolbar = toolbars[t];
    const int32_t index = IndexIn(ItemsOf(toolbar), item);
    if (index < 0) continue;
    // Taking the item out and putting it back at the same index makes the pane build a new widget
    // from the item's present values, which also covers a changed style.
    ToolbarRemoveItem(toolbar, index);
    ToolbarInsertItem(toolbar, index, item);
  }
  RuntimeUnlockObject(item);
}

void ToolbarForEachPaneHolding(RuntimeObjectHeader* item, void (*function)(ToolbarImp* pane, void* argument),
                               void* argument) {
  SimpleVector<RuntimeObjectHeader*>& toolbars = Toolbars();
  for (uint32_t t = 0; t < toolbars.Count(); ++t) {
    ToolbarImp* pane = PaneOf(toolbars[t]);
    // Runs once for a pane, even if its toolbar lists the item twice. Toolbars without a pane are
    // passed over.
    if (pane && IndexIn(ItemsOf(toolbars[t]), item) >= 0) function(pane, argument);
  }
}

}  // namespace kq
