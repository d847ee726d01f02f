#include "ui/RuntimePaneDelegate.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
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

// The run-time has no DragItem class yet, so no drag reaches a control.
void RuntimePaneDelegate::DropObject(SubPane*, int32_t, int32_t) {}

bool RuntimePaneDelegate::DragEnter(SubPane*, DragItem*) { return false; }

void RuntimePaneDelegate::DragExit(SubPane*, DragItem*) {}

bool RuntimePaneDelegate::DragOver(SubPane*, int32_t, int32_t, DragItem*) { return false; }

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
