#include "controls/HandlerCalls.h"
#include "controls/ScrollBarSlider.h"

namespace kq {
namespace {

const ObjectHook* HookOf(bool slider, int32_t event) {
  return slider ? SliderEventHook(event) : ScrollBarEventHook(event);
}

}  // namespace

// The handler may close the window: the pane and the control are held
// around it, and the counter is put back only while the control still has
// this router.
void RuntimeScrollerRouterBase::ValueChanged(Scroller* scroller, int32_t, int32_t) {
  if (mBusy != 0) return;
  if (!scroller->HoldChain()) return;
  mBusy = 1;
  RuntimeObjectHeader* owner = mOwner;
  RuntimeLockObject(owner);
  FireHandler(owner, HookOf(mSlider, kScrollerValueChanged));
  if (reinterpret_cast<void*>(AsScrollBar(owner)->router) == this) --mBusy;
  RuntimeUnlockObject(owner);
  scroller->ReleaseChain();
}

void RuntimeScrollerRouterBase::GotFocus(Scroller* scroller) {
  FireFocusHandler(mOwner, HookOf(mSlider, kScrollerGotFocus), scroller);
}

void RuntimeScrollerRouterBase::LostFocus(Scroller* scroller) {
  FireFocusHandler(mOwner, HookOf(mSlider, kScrollerLostFocus), scroller);
}

}  // namespace kq
