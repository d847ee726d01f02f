#include "ui/RuntimePaneDelegate.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/DragEvents.h"
#include "ui/Pane.h"

namespace kq {
namespace {

SubPane* PaneOf(RuntimeObjectHeader* control) { return AsControlObject(control)->pane; }

// The handler may close the pane, which deletes the delegate and lets go of
// the control: the call keeps a hold of its own and reads no member after.
template <typename Call>
auto CallControl(RuntimeObjectHeader* control, Call call) {
  RuntimeLockObject(control);
  const auto result = call(control);
  RuntimeUnlockObject(control);
  return result;
}

}  // namespace

RuntimePaneDelegate::RuntimePaneDelegate(RuntimeObjectHeader* control) : mControl(control) {
  RuntimeLockObject(control);
}

RuntimePaneDelegate::~RuntimePaneDelegate() { RuntimeUnlockObject(mControl); }

// A control held elsewhere must not keep the closed pane.
void RuntimePaneDelegate::PaneClosing(SubPane* pane) {
  if (pane->mDelegate != this) ReportFailure("../Common/CommonRunView", __LINE__, "ctl->mDelegate == this");
  pane->mDelegate = nullptr;
  if (PaneOf(mControl) == pane) AsControlObject(mControl)->pane = nullptr;
  delete this;
}

// The item is the one being dragged or dropped.
void RuntimePaneDelegate::DropObject(SubPane* pane, int32_t, int32_t) {
  DragItem* item = pane->CurrentDragItem();
  if (!PaneOf(mControl) || !item) return;
  CallControl(mControl, [&](RuntimeObjectHeader* control) {
    ControlFireDropObject(control, item);
    return false;
  });
}

bool RuntimePaneDelegate::DragEnter(SubPane*, DragItem* item) {
  if (!PaneOf(mControl)) return false;
  return CallControl(mControl, [&](RuntimeObjectHeader* control) { return ControlFireDragEnter(control, item); });
}

void RuntimePaneDelegate::DragExit(SubPane*, DragItem* item) {
  if (!PaneOf(mControl)) return;
  CallControl(mControl, [&](RuntimeObjectHeader* control) {
    ControlFireDragExit(control, item);
    return false;
  });
}

bool RuntimePaneDelegate::DragOver(SubPane*, int32_t x, int32_t y, DragItem* item) {
  if (!PaneOf(mControl)) return false;
  return CallControl(mControl,
                     [&](RuntimeObjectHeader* control) { return ControlFireDragOver(control, x, y, item); });
}

// A control draws through the pane that contains it.
bool RuntimePaneDelegate::BecomeCurrentPane(SubPane*) {
  SubPane* pane = PaneOf(mControl);
  SubPane* parent = pane ? pane->GetParent() : nullptr;
  if (!parent) return false;
  parent->BecomeCurrentPane();
  return true;
}

bool RuntimePaneDelegate::ResignCurrentPane(SubPane*) {
  SubPane* pane = PaneOf(mControl);
  SubPane* parent = pane ? pane->GetParent() : nullptr;
  if (!parent) return false;
  parent->ResignCurrentPane();
  return true;
}

// A control never reaches outside the panes that contain it.
void RuntimePaneDelegate::AdjustRect(SubPane*, Rect* rect) {
  SubPane* pane = PaneOf(mControl);
  SubPane* parent = pane ? pane->GetParent() : nullptr;
  if (!parent) return;
  Rect bounds = parent->mBounds;
  if (parent->mDelegate) parent->mDelegate->AdjustRect(parent, &bounds);
  SectRect(rect, &bounds, rect);
}

bool RuntimePaneDelegate::KeyDown(SubPane*, TULOstring key) {
  if (!PaneOf(mControl)) return false;
  return CallControl(mControl, [&](RuntimeObjectHeader* control) { return ControlFireKeyDown(control, key); });
}

bool RuntimePaneDelegate::KeyUp(SubPane*, TULOstring key) {
  if (!PaneOf(mControl)) return false;
  return CallControl(mControl, [&](RuntimeObjectHeader* control) {
    ControlFireKeyUp(control, key);
    return false;
  });
}

}  // namespace kq
