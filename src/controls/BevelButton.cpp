// The bevel button's state: clicks, drags in and out, hovering, the value
// and its sort direction, and the owner's click from code.
#include "controls/BevelButton.h"

#include "graphics/Graphics.h"
#include "ui/DrawablePane.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneSlots.h"
#include "ui/SignalConnectGTK.h"

namespace kq {

// The do-nothing defaults let an owner override just the notices it wants. RedrawRequest answers
// false, so a button whose owner ignores it is redrawn by SubPane.
void BevelButtonDelegate::PointerMoved(BevelButton*, int32_t, int32_t) {}
void BevelButtonDelegate::Action(BevelButton*) {}
void BevelButtonDelegate::Pressed(BevelButton*) {}
void BevelButtonDelegate::MouseDrag(BevelButton*, int32_t, int32_t) {}
void BevelButtonDelegate::PointerOver(BevelButton*, int32_t, int32_t) {}
bool BevelButtonDelegate::RedrawRequest(BevelButton*) { return false; }

namespace {

gboolean BevelButtonExposed(GtkWidget*, GdkEventExpose*, gpointer data) {
  // The signal data was stored as a Pane pointer, so it must go back through Pane before the
  // downcast. A direct cast from the untyped pointer to BevelButton would skip any base-class
  // adjustment.
  auto* button = static_cast<BevelButton*>(static_cast<Pane*>(data));
  if (button->mClosing) return FALSE;
  if (Graphics* graphics = button->NewGraphics()) {
    button->Paint(graphics, true);
    GraphicsDelete(graphics);
  }
  // FALSE lets GTK carry on with its other handlers for the expose event.
  return FALSE;
}

}  // namespace

BevelButton::BevelButton(BevelButtonDelegate* delegate, const TextStyle& style, SubPane* parent, int32_t panelIndex,
                         const Rect& bounds, TULOstring caption, int32_t ownerWord)
    : SubPane(parent, panelIndex, bounds),
      mButtonDelegate(delegate),
      mCaption(StringShare(caption)),
      mOwnerWord(ownerWord) {
  mWidget = gtk_fixed_new();
  PanePutInWindow(this, true);
  SignalConnectBridged<&BevelButtonExposed>(mWidget, "expose-event", static_cast<Pane*>(this));
  SetTextStyle(style);
  SetParent(parent);
}

BevelButton::~BevelButton() {
  // Gives back the lock that SetIcon took; the caption's share came from the constructor or
  // SetCaption.
  if (mIcon) mIcon->Release();
  StringRelease(mCaption);
}

// The right and bottom edges are outside: with left 10 and right 20, x from 10 to 19 is a hit. The
// point must be in the same coordinates as mBounds.
bool BevelButton::Contains(int32_t x, int32_t y) const {
  return x >= mBounds.left && x < mBounds.right && y >= mBounds.top && y < mBounds.bottom;
}

bool BevelButton::MouseDown(int32_t x, int32_t y, uint16_t) {
  if (!mEnabled || !mButtonActive || !Contains(x, y)) return false;
  mPressed = 1;
  PaneTakeFocus(this);
  RedrawNow();
  if (mButtonDelegate) {
    // The owner's Pressed handler may close the pane, so the chain is held around the call. If
    // ReleaseChain returns true the press ends here, and the button is not recorded as the
    // mouse-down pane.
    if (!HoldChain()) return true;
    mButtonDelegate->Pressed(this);
    if (ReleaseChain()) return true;
  }
  RuntimeSetMouseDownPane(this);
  return true;
}

void BevelButton::MouseDrag(int32_t x, int32_t y) {
  PaneTakeFocus(this);
  const bool inside = Contains(x, y);
  // The pressed look follows the pointer, and a redraw happens just when it crosses the edge.
  // Leaving clears mPressed, which is how MouseUp later knows to drop the click.
  if (inside != static_cast<bool>(mPressed)) {
    mPressed = inside;
    RedrawNow();
  }
  if (mButtonDelegate) mButtonDelegate->MouseDrag(this, x, y);
}

void BevelButton::MouseUp(int32_t, int32_t) {
  if (!mPressed) return;
  // Cleared before Action, so the handler sees a released button. Action is the last step, and
  // nothing here touches the button after the handler returns.
  mPressed = 0;
  RedrawNow();
  if (mButtonDelegate) mButtonDelegate->Action(this);
}

void BevelButton::MouseMove(int32_t x, int32_t y) {
  if (!mEnabled || !mButtonActive || !mButtonDelegate) return;
  // This point is relative to the button, unlike the one MouseDown compares with mBounds, so the
  // origin is added: with left 40, x 3 is reported as 43.
  mButtonDelegate->PointerMoved(this, mBounds.left + x, mBounds.top + y);
  mButtonDelegate->PointerOver(this, mBounds.left + x, mBounds.top + y);
}

void BevelButton::MouseEnter() {
  if (!mEnabled || !mButtonActive) return;
  mPrelight = 1;
  Refresh(false);
}

void BevelButton::MouseExit() {
  if (!mEnabled) return;
  // Cleared even while the button is inactive, unlike in MouseEnter, so a button made inactive
  // under the pointer does not keep its highlight.
  mPrelight = 0;
  if (mButtonActive) Refresh(false);
}

void BevelButton::BroadcastState(int32_t code) {
  if (code != kBevelButtonStateClick) {
    SubPane::BroadcastState(code);
    return;
  }
  // A click from code calls Action without a press and without looking at the enabled or active
  // flags.
  if (!mButtonDelegate || !HoldChain()) return;
  mButtonDelegate->Action(this);
  ReleaseChain();
}

void BevelButton::SetEnabled(bool enabled, bool redraw) {
  if (enabled == static_cast<bool>(mEnabled)) return;
  SubPane::SetEnabled(enabled, redraw);
  if (IsVisible()) RedrawNow();
}

void BevelButton::RedrawNow() {
  if (mButtonDelegate && mButtonDelegate->RedrawRequest(this)) return;
  SubPane::RedrawNow();
}

int32_t BevelButton::GetValue() { return mValue; }

void BevelButton::SetValue(int32_t value) {
  if (value == GetValue()) {
    // Setting 0 on a button already at 0 changes nothing. A repeated 1 turns direction 1 into -1
    // and the next turns it back; a direction of 0 stays 0. Going from 0 to 1 keeps the last
    // direction.
    if (value != 1) return;
    mSortDirection = -mSortDirection;
  } else {
    mValue = value;
  }
  if (IsVisible()) Refresh(false);
}

void BevelButton::SetSortDirection(int32_t direction) {
  if (direction == mSortDirection) return;
  mSortDirection = direction;
  if (IsVisible()) Refresh(false);
}

void BevelButton::SetCaption(TULOstring caption) {
  TULOstring old = mCaption;
  // The new string is shared before the old one is released, so passing the button's own caption
  // cannot free it in between.
  mCaption = StringShare(caption);
  StringRelease(old);
  Refresh(false);
}

void BevelButton::SetAlignment(int32_t alignment, int32_t offset) {
  mAlignment = alignment;
  mAlignmentOffset = offset;
  Refresh(false);
}

void BevelButton::SetIcon(DrawablePane* icon) {
  // Retained before the old icon is released, so setting the same icon again does not drop its
  // last lock.
  if (icon) icon->Retain();
  if (mIcon) mIcon->Release();
  mIcon = icon;
  if (IsVisible()) Refresh(false);
}

void BevelButton::SetTextStyle(const TextStyle& style) {
  TULOstring old = mFontName;
  mFontName = StringShare(style.fontName);
  StringRelease(old);
  mTextSize = style.size;
  mTextUnit = style.unit;
  mTextFace = static_cast<uint8_t>((style.bold ? kTextFaceBold : 0) | (style.italic ? kTextFaceItalic : 0) |
                                   (style.underline ? kTextFaceUnderline : 0));
  if (IsVisible()) Refresh(false);
}

}  // namespace kq
