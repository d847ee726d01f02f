// Keyboard focus of a SubPane: whether it takes the focus, and the Tab
// order, which is the order of the children.
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlObject.h"
#include "ui/Window.h"

namespace kq {

// The widget is tested first, as the GTK macro at the end reads its flags.
bool SubPane::AcceptsFocus() { return mWidget && mEnabled && IsVisible() && GTK_WIDGET_CAN_FOCUS(mWidget); }

void SubPane::SetTabStop(bool tabStop) { mTabStop = tabStop; }

bool SubPane::IsTabStop() { return mTabStop; }

// The excluded pane is passed over, but its children are still searched.
bool SubPane::HasFocusableExcept(Pane* pane) {
  if (this != pane && AcceptsFocus()) return true;
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    if (ChildAt(i)->HasFocusableExcept(pane)) return true;
  }
  return false;
}

// A pane without a control has no place in the order and answers -1, which SetOrderIndex skips.
int32_t SubPane::GetOrderIndex() { return mRunControl ? AsControlObject(mRunControl)->tabIndex : -1; }

// Moves the pane within its parent's children, or the window's when it has no parent, because that
// list is the Tab order.
void SubPane::SetOrderIndex(int32_t index) {
  SubPane* parent = GetParent();
  if (!parent) parent = PaneGetWindow(this);
  if (!parent) return;
  SimpleVector<SubPane*>& siblings = parent->mNode->children;
  bool found = false;
  for (uint32_t i = 0; i < siblings.Count() && !found; ++i) {
    if (siblings[i] != this) continue;
    siblings.RemoveAt(i);
    found = true;
  }
  if (!found) ReportFailure("../Common/ClassLib/SubPane", 2390, "found");
  uint32_t position = 0;
  for (; position < siblings.Count(); ++position) {
    SubPane* sibling = siblings[position];
    // Parts that the parent itself owns are not controls of the order, so they don't decide the
    // position.
    if (sibling->GetOwnerPane() == parent) continue;
    const int32_t order = sibling->GetOrderIndex();
    // Stops before the first sibling with an equal or higher index. Among siblings 0, 2 and 5,
    // index 2 lands before the 2, and index 6 goes to the end.
    if (order != -1 && order >= index) break;
  }
  siblings.InsertAt(position, this);
}

Pane* SubPane::FindFocusable(bool backward) {
  const uint32_t count = ChildCount();
  for (uint32_t n = 0; n < count; ++n) {
    // With three children, a backward search visits 2, 1, 0. In either direction a child is tested
    // before its own children.
    SubPane* child = ChildAt(backward ? count - 1 - n : n);
    if (child->GetOwnerPane() == this) continue;
    if (child->AcceptsFocus() && child->IsTabStop()) return child;
    if (Pane* inner = child->FindFocusable(backward)) return inner;
  }
  return nullptr;
}

}  // namespace kq
