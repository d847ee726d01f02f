// The scroller's mouse, wheel and focus: the owning control's mouse events
// fire from the pane itself, with coordinates relative to the control.
#include <algorithm>
#include <climits>

#include "controls/Scroller.h"
#include "controls/HandlerCalls.h"
#include "ui/PaneSlots.h"

namespace kq {

// A control that takes the press keeps GTK from moving the thumb and gets
// the drags and the release instead.
bool Scroller::MouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  if (mEnabled && mOwner && ObjectEventHandler(mOwner, mMouseHooks.down)) {
    Retain();
    const bool took = FirePointHandler(mOwner, mMouseHooks.down, x - mBounds.left, y - mBounds.top);
    if (Release()) return true;
    if (took) {
      RuntimeSetMouseDownPane(this);
      return true;
    }
  }
  return SubPane::MouseDown(x, y, modifiers);
}

void Scroller::MouseDrag(int32_t x, int32_t y) {
  if (!mOwner) return;
  Retain();
  FirePointHandler(mOwner, mMouseHooks.drag, x - mBounds.left, y - mBounds.top);
  Release();
}

void Scroller::MouseUp(int32_t x, int32_t y) {
  if (mOwner) FirePointHandler(mOwner, mMouseHooks.up, x - mBounds.left, y - mBounds.top);
}

int32_t Scroller::WheelStep() { return mWheelStep != 0 ? mWheelStep : ScrollerGetLineStep(); }

// The step and the delta both come from outside the pane: the sum is taken
// in 64 bits and kept within the integer range before GTK clamps it further.
bool Scroller::MouseWheel(int32_t, int32_t, int32_t dx, int32_t dy) {
  const int32_t delta = mVertical ? dy : dx;
  if (delta == 0) return false;
  const int64_t target = int64_t{ScrollerGetValue()} + int64_t{delta} * WheelStep();
  ScrollerSetValue(static_cast<int32_t>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)));
  return true;
}

void Scroller::GotFocus() {
  if (mScrollerDelegate && !mClosing) mScrollerDelegate->GotFocus(this);
}

void Scroller::LostFocus() {
  if (mScrollerDelegate && !mClosing) mScrollerDelegate->LostFocus(this);
}

}  // namespace kq
