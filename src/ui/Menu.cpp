#include "ui/Menu.h"

#include <algorithm>
#include <new>

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/MenuItemObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/menu";

void ReplaceObject(RuntimeObjectHeader** slot, RuntimeObjectHeader* object) {
  RuntimeLockUnlockObjects(object, *slot);
  *slot = object;
}

}  // namespace

Menu::~Menu() {
  // Emptied first, so that a child's finalizer never meets a half-freed list.
  while (mChildren.Count()) {
    RuntimeObjectHeader* child = mChildren.Last();
    mChildren.RemoveLast();
    RuntimeUnlockObject(child);
  }
  RuntimeUnlockObject(mTag);
  RuntimeUnlockObject(mDisabledIcon);
  RuntimeUnlockObject(mEnabledIcon);
  StringRelease(mText);
  StringRelease(mName);
  StringRelease(mCommandKey);
}

void Menu::Enable() { mEnabled = 1; }
void Menu::Disable() { mEnabled = 0; }
void Menu::SetText(TULOstring text) { StringAssign(&mText, &text); }
void Menu::SetName(TULOstring name) { StringAssign(&mName, &name); }
void Menu::SetIndex(int32_t index) { mIndex = index; }
void Menu::SetTag(RuntimeObjectHeader* tag) { ReplaceObject(&mTag, tag); }
void Menu::SetChecked(bool checked) { mChecked = checked; }
void Menu::SetVisible(bool visible) { mVisible = visible; }
void Menu::SetCommandKey(TULOstring key) { StringAssign(&mCommandKey, &key); }
void Menu::SetBold(bool bold) { mBold = bold; }
void Menu::SetItalic(bool italic) { mItalic = italic; }
void Menu::SetUnderline(bool underline) { mUnderline = underline; }
void Menu::SetAutoEnable(bool autoEnable) { mAutoEnable = autoEnable; }
void Menu::SetDisabledIcon(RuntimeObjectHeader* picture) { ReplaceObject(&mDisabledIcon, picture); }
void Menu::SetEnabledIcon(RuntimeObjectHeader* picture) { ReplaceObject(&mEnabledIcon, picture); }

// A child that is not a menu item with its model would break every walk of
// the tree, so it is reported and left out.
bool Menu::CheckKid(RuntimeObjectHeader* item, int line) {
  if (!item) {
    ReportFailure(kSourcePath, line, "kid");
    return false;
  }
  if (!MenuOf(item)) {
    ReportFailure(kSourcePath, line, "kid->mImp");
    return false;
  }
  return true;
}

void Menu::Append(RuntimeObjectHeader* item) {
  if (!CheckKid(item, __LINE__)) return;
  if (mChildren.Append(item)) RuntimeLockObject(item);
}

void Menu::Insert(RuntimeObjectHeader* item, int32_t index) {
  if (!CheckKid(item, __LINE__)) return;
  if (mChildren.InsertAt(static_cast<uint32_t>(index), item)) RuntimeLockObject(item);
}

void Menu::Remove(RuntimeObjectHeader* item) {
  int32_t removed = 0;
  for (int32_t i = Count() - 1; i >= 0; --i) {
    if (ChildObjectAt(i) != item) continue;
    mChildren.RemoveAt(static_cast<uint32_t>(i));
    ++removed;
  }
  ShrinkChildStorage();
  // Released once the list is settled: the last release runs the item's finalizer.
  while (removed--) RuntimeUnlockObject(item);
}

void Menu::RemoveAt(int32_t index) {
  if (index < 0 || index >= Count()) {
    RaiseOutOfBoundsException();
    return;
  }
  RuntimeObjectHeader* child = ChildObjectAt(index);
  mChildren.RemoveAt(static_cast<uint32_t>(index));
  ShrinkChildStorage();
  RuntimeUnlockObject(child);
}

// Gives back spare room beyond twice the growth step (or, growing by the
// capacity, beyond twice the count).
void Menu::ShrinkChildStorage() {
  const uint32_t count = mChildren.mQtyItems;
  const uint32_t capacity = mChildren.mBufItems;
  const uint32_t step = mChildren.mGrowStep;
  uint32_t target;
  if (step) {
    if (capacity - count <= 2 * step) return;
    target = (count / step + 1) * step;
  } else {
    if (capacity - count <= 2 * count) return;
    target = (count / 16) * 16 + 16;
  }
  // The vector makes the block itself, as its spare room follows from how it makes blocks;
  // when the smaller one cannot be made, the larger one still serves.
  mChildren.ShrinkTo(target);
}

}  // namespace kq
