// The DataControl pane's buttons under the mouse: pressing, hovering and
// the release that asks the application before it moves.
#include "database/DataControlHold.h"
#include "database/DataControlPane.h"
#include "ui/PaneSlots.h"

namespace kq {
namespace {

constexpr DataControlButton kButtonsInHitOrder[] = {kFirstButton, kPreviousButton, kNextButton, kLastButton};

bool Contains(const Rect& rect, int32_t x, int32_t y) {
  // The right and bottom edges are outside, so two buttons that share an edge don't both claim it:
  // with left 10 and right 20, x = 19 hits and x = 20 misses.
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

}  // namespace

// A button that isn't usable is skipped as if it weren't there, so a press or hover on it gives
// kNoButton. Here x and y are in the coordinates of mBounds.
DataControlButton DataControl::UsableButtonAt(int32_t x, int32_t y) const {
  for (DataControlButton button : kButtonsInHitOrder) {
    if (Usable(button) && Contains(DataControlButtonRect(mBounds, button), x, y)) return button;
  }
  return kNoButton;
}

void DataControl::InvalidateButton(DataControlButton button) {
  if (button != kNoButton) PaneInvalidateRect(this, DataControlButtonRect(mBounds, button));
}

bool DataControl::MouseDown(int32_t x, int32_t y, uint16_t) {
  // The old press is forgotten before the enabled test, so the release after a press on a disabled
  // pane finds no button and MouseUp returns at once.
  mPressed = kNoButton;
  if (!mEnabled) return true;
  mPressed = UsableButtonAt(x, y);
  RuntimeSetMouseDownPane(this);
  InvalidateButton(mPressed);
  return true;
}

void DataControl::MouseMove(int32_t x, int32_t y) {
  if (!mEnabled) return;
  // MouseMove gets its point relative to the pane, unlike MouseDown and MouseUp, so the origin is
  // added first: with mBounds.left at 100, x = 5 is tested as 105.
  const DataControlButton over = UsableButtonAt(x + mBounds.left, y + mBounds.top);
  if (over == mHovered) return;
  // Both the button left behind and the one entered are redrawn, and only when the hover changes.
  // InvalidateButton skips kNoButton, so entering from or leaving to empty space needs no test.
  InvalidateButton(mHovered);
  mHovered = over;
  InvalidateButton(mHovered);
}

void DataControl::MouseExit() {
  InvalidateButton(mHovered);
  mHovered = kNoButton;
}

// The application's handler may close the window: the pane is held, and
// once it is closing nothing more happens.
void DataControl::MouseUp(int32_t x, int32_t y) {
  const DataControlButton button = mPressed;
  if (button == kNoButton) return;
  DataControlHold hold(this);
  // The order of the tests matters. A release outside the pressed button cancels it, FireMove runs
  // only on a live pane, and Live is asked again because the handler may have closed the window. A
  // true answer from FireMove means the application took over, so RunMove is skipped.
  if (Contains(DataControlButtonRect(mBounds, button), x, y) && Live() && !FireMove(button) && Live()) {
    RunMove(button);
  }
  if (mClosing) return;
  mPressed = kNoButton;
  InvalidateButton(button);
}

// Without a delegate the answer is false, which lets the pane's own move run.
bool DataControl::FireMove(DataControlButton button) {
  if (!mDataDelegate) return false;
  RuntimeObjectHeader* self = &mOwner->control.header;
  switch (button) {
    case kFirstButton:
      return mDataDelegate->MoveFirst(self);
    case kPreviousButton:
      return mDataDelegate->MovePrevious(self);
    case kNextButton:
      return mDataDelegate->MoveNext(self);
    case kLastButton:
      return mDataDelegate->MoveLast(self);
    default:
      return false;
  }
}

void DataControl::RunMove(DataControlButton button) {
  switch (button) {
    case kFirstButton:
      return MoveFirst();
    case kPreviousButton:
      return MovePrevious();
    case kNextButton:
      return MoveNext();
    case kLastButton:
      return MoveLast();
    default:
      return;
  }
}

}  // namespace kq
