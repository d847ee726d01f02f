/*
 * Finds items in a menu tree and walks it with callbacks. The look-ups return an item with a
 * reference that the caller must release. The walks lock the items they work on, because a
 * callback may change the tree, and they read the child counts afresh at every step.
 */
#include "ui/MenuTree.h"

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"
#include "ui/MenuItemObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/menu";

using ItemQueue = SimpleVector<RuntimeObjectHeader*>;

// Each child is held while the callback runs, which may take it out of the
// menu; one with children stays held in the queue.
bool VisitChildren(Menu* menu, MenuItemCallback callback, void* data, ItemQueue& queue) {
  for (int32_t i = 0; i < menu->Count(); ++i) {
    RuntimeObjectHeader* child = Retained(menu->ChildObjectAt(i));
    const bool goOn = callback(child, data);
    // A queued child keeps its reference until MenuTreeIterate releases it; one without children,
    // or one that could not be queued, is released right here.
    if (goOn && MenuOf(child)->Count() && queue.Append(child)) continue;
    RuntimeUnlockObject(child);
    if (!goOn) return false;
  }
  return true;
}

}  // namespace

RuntimeObjectHeader* MenuChildAt(Menu* menu, int32_t i) {
  if (i < 0 || i >= menu->Count()) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  return Retained(menu->ChildObjectAt(i));
}

// Name and Text are tested child by child, so an earlier child whose Text matches wins over a
// later one whose Name does.
RuntimeObjectHeader* MenuChildNamed(Menu* menu, TULOstring name) {
  for (int32_t i = 0; i < menu->Count(); ++i) {
    RuntimeObjectHeader* child = menu->ChildObjectAt(i);
    Menu* model = MenuOf(child);
    if (MenuNamesMatch(model->mName, name) || MenuNamesMatch(model->mText, name)) return Retained(child);
  }
  return nullptr;
}

RuntimeObjectHeader* MenuLookup(Menu* menu, TULOstring name, int32_t index) {
  for (int32_t i = 0; i < menu->Count(); ++i) {
    RuntimeObjectHeader* child = menu->ChildObjectAt(i);
    Menu* model = MenuOf(child);
    // The index must match as well, but a mismatch does not end the search: the child's own
    // subtree is still searched before its next sibling.
    if (model->mIndex == index && MenuNamesMatch(model->mName, name)) return Retained(child);
    if (RuntimeObjectHeader* found = MenuLookup(model, name, index)) return found;
  }
  return nullptr;
}

void MenuTreeIterate(Menu* root, MenuItemCallback callback, void* data) {
  if (!callback) {
    ReportFailure(kSourcePath, __LINE__, "callback", "You didn't specify a callback to call for iterating over menu items");
    return;
  }
  ItemQueue queue(0, 16);
  bool goOn = VisitChildren(root, callback, data, queue);
  // The queue grows while this loop runs, since each visit appends the children that have children
  // themselves.
  for (uint32_t next = 0; goOn && next < queue.Count(); ++next) {
    goOn = VisitChildren(MenuOf(queue[next]), callback, data, queue);
  }
  // Releases every queued item, including those not yet visited when a callback ended the walk
  // early.
  for (uint32_t i = 0; i < queue.Count(); ++i) RuntimeUnlockObject(queue[i]);
}

void MenuTreePreorder(RuntimeObjectHeader* root, void (*callback)(RuntimeObjectHeader* item)) {
  if (!root) {
    ReportFailure(kSourcePath, __LINE__, "item");
    return;
  }
  if (!MenuOf(root)) {
    ReportFailure(kSourcePath, __LINE__, "item->mImp");
    return;
  }
  // Keeps root alive until its subtree is done, even if the callback removes it from its menu.
  RuntimeLockObject(root);
  callback(root);
  // The callback may have changed the item's children; each is read afresh.
  for (int32_t i = 0; MenuOf(root) && i < MenuOf(root)->Count(); ++i) {
    MenuTreePreorder(MenuOf(root)->ChildObjectAt(i), callback);
  }
  RuntimeUnlockObject(root);
}

}  // namespace kq
