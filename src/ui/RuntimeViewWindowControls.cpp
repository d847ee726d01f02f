// The view's walks over its controls as the pointer moves, leaves and turns
// the wheel. The pane chain is held around every event: a handler that
// closes the control or the window ends the walk.
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/RuntimeViewWindow.h"

namespace kq {
namespace {

// The controls of the window and of the windows embedded in it, each held
// for the length of the walk.
class HeldControls {
 public:
  explicit HeldControls(RuntimeObjectHeader* window) {
    if (window) RuntimeViewWindowDetachControls(window, mControls);
    for (uint32_t i = 0; i < mControls.Count(); ++i) RuntimeLockObject(mControls[i]);
  }
  ~HeldControls() {
    for (uint32_t i = 0; i < mControls.Count(); ++i) RuntimeUnlockObject(mControls[i]);
  }
  HeldControls(const HeldControls&) = delete;
  HeldControls& operator=(const HeldControls&) = delete;

  uint32_t Count() const { return mControls.Count(); }
  ControlObject* operator[](uint32_t i) const { return AsControlObject(mControls[i]); }

 private:
  SimpleVector<RuntimeObjectHeader*> mControls;
};

// True when the pane's chain closed during the call.
template <typename Call>
bool FireHeld(SubPane* pane, Call call) {
  if (!pane->HoldChain()) return false;
  call();
  return pane->ReleaseChain();
}

RuntimeObjectHeader* HeaderOf(ControlObject* control) { return &control->header; }

bool ExitIfOutside(ControlObject* control, int32_t x, int32_t y, bool leaving) {
  SubPane* pane = control->pane;
  if (!pane || !control->mouseInside || (!leaving && pane->HitTest(x, y))) return false;
  return FireHeld(pane, [&] { ControlFireMouseExit(HeaderOf(control)); });
}

bool EnterAndMove(ControlObject* control, int32_t x, int32_t y) {
  SubPane* pane = control->pane;
  if (!pane || !pane->HitTest(x, y)) return false;
  return FireHeld(pane, [&] {
    if (!control->mouseInside) ControlFireMouseEnter(HeaderOf(control));
    if (control->pane == pane) ControlFireMouseMove(HeaderOf(control), x - pane->mBounds.left, y - pane->mBounds.top);
  });
}

}  // namespace

// Every exit comes before any enter, so that moving onto an overlapping
// control leaves the old one first.
bool RuntimeViewWindowTrackControls(RuntimeViewWindow* view, int32_t x, int32_t y, bool leaving) {
  HeldControls controls(view->TemplateWindow());
  for (uint32_t i = 0; i < controls.Count(); ++i) {
    if (ExitIfOutside(controls[i], x, y, leaving)) return true;
  }
  if (leaving) return false;
  for (uint32_t i = 0; i < controls.Count(); ++i) {
    if (EnterAndMove(controls[i], x, y)) return true;
  }
  return false;
}

bool RuntimeViewWindow::ContextualMenuKey(int32_t x, int32_t y) {
  RuntimeObjectHeader* control = FocusControl();
  SubPane* pane = control ? AsControlObject(control)->pane : nullptr;
  return pane && PaneGetWindow(pane) == this && ControlContextualClick(control, x, y);
}

// The topmost child under the point is offered the turn first: its control's
// MouseWheel, then the pane's own.
bool RuntimeViewWindowWheelControls(RuntimeViewWindow* view, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  for (uint32_t i = view->ChildCount(); i-- > 0;) {
    if (i >= view->ChildCount()) continue;
    SubPane* child = view->ChildAt(i);
    if (!child->HitTest(x, y)) continue;
    bool handled = false;
    if (RuntimeObjectHeader* control = child->mRunControl) {
      RuntimeLockObject(control);
      const bool closed = FireHeld(child, [&] { handled = ControlFireMouseWheel(control, x, y, dx, dy); });
      RuntimeUnlockObject(control);
      if (closed || handled) return true;
    }
    if (child->MouseWheel(x, y, dx, dy)) return true;
  }
  return false;
}

}  // namespace kq
