// The toolbar's pane without its widgets: the retained item list and the
// toolbar's two events.
#include "kernel/objects/ObjectEvents.h"
#include "ui/ToolbarImp.h"

namespace kq {

ToolbarImp::ToolbarImp(RuntimeObjectHeader* owner, SubPane* window, const Rect& bounds)
    : SubPane(window, -1, bounds), mOwner(owner) {}

ToolbarImp::~ToolbarImp() {
  // Gives back the references that InsertItem took.
  for (uint32_t i = 0; i < mItems.Count(); ++i) RuntimeUnlockObject(mItems[i]);
}

bool ToolbarImp::ContainsPane(SubPane*, bool, bool) { return false; }

// InsertItem is virtual, so a pane that overrides it, such as ToolbarImpGTK, handles appended
// items too.
void ToolbarImp::AppendItem(RuntimeObjectHeader* item) { InsertItem(ItemCount(), item); }

int32_t ToolbarImp::ItemCount() { return static_cast<int32_t>(mItems.Count()); }

void ToolbarImp::InsertItem(int32_t index, RuntimeObjectHeader* item) {
  if (!item) return;
  if (index < 0 || index > ItemCount()) index = ItemCount();
  RuntimeLockObject(item);
  mItems.InsertAt(static_cast<uint32_t>(index), item);
}

RuntimeObjectHeader* ToolbarImp::GetItem(int32_t index) {
  return index >= 0 && index < ItemCount() ? mItems[static_cast<uint32_t>(index)] : nullptr;
}

void ToolbarImp::RemoveItemAt(int32_t index) {
  if (index < 0 || index >= ItemCount()) return;
  RuntimeObjectHeader* item = mItems[static_cast<uint32_t>(index)];
  mItems.RemoveAt(static_cast<uint32_t>(index));
  // Unlocked only after it has left the list, so anything that runs when the last reference goes
  // no longer finds the item here.
  RuntimeUnlockObject(item);
}

// There are no widgets at this level, so there is nothing to update; ToolbarImpGTK overrides this
// and SetItemPushed.
void ToolbarImp::SetItemDropDownMenu(RuntimeObjectHeader*, RuntimeObjectHeader*) {}

void ToolbarImp::SetItemPushed(RuntimeObjectHeader*, bool) {}

void ToolbarImp::FireAction(RuntimeObjectHeader* item) {
  using Handler = void (*)(RuntimeObjectHeader* toolbar, RuntimeObjectHeader* item);
  // The handler is untyped, so the cast must agree with the parameters declared in gToolbarEvents,
  // with the toolbar itself put first.
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(mOwner, ToolbarEventHook(kToolbarAction)));
  if (!handler || !item) return;
  // The handler is application code and may remove the item or let go of the toolbar. These
  // references keep both objects alive until it returns.
  RuntimeLockObject(mOwner);
  RuntimeLockObject(item);
  handler(mOwner, item);
  RuntimeUnlockObject(item);
  RuntimeUnlockObject(mOwner);
}

void ToolbarImp::FireDropDownMenuAction(RuntimeObjectHeader* item, RuntimeObjectHeader* hitItem) {
  using Handler = void (*)(RuntimeObjectHeader* toolbar, RuntimeObjectHeader* item, RuntimeObjectHeader* hitItem);
  auto handler =
      reinterpret_cast<Handler>(ObjectEventHandler(mOwner, ToolbarEventHook(kToolbarDropDownMenuAction)));
  if (!handler || !item) return;
  // As in FireAction, the objects passed are held during the call, here with the chosen menu item
  // as a third.
  RuntimeLockObject(mOwner);
  RuntimeLockObject(item);
  RuntimeLockObject(hitItem);
  handler(mOwner, item, hitItem);
  RuntimeUnlockObject(hitItem);
  RuntimeUnlockObject(item);
  RuntimeUnlockObject(mOwner);
}

int32_t ToolbarImp::PositionOf(RuntimeObjectHeader* item) {
  for (uint32_t i = 0; i < mItems.Count(); ++i) {
    if (mItems[i] == item) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace kq
