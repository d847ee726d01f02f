// Where a SubPane lies: its bounds, the children that follow them, and the
// layout of the children that the application locked to an edge; and drawing
// the pane with its children.
#include "graphics/GraphicsState.h"
#include "ui/ControlObject.h"
#include "ui/GTKHelpers.h"
#include "ui/Window.h"

namespace kq {

namespace {

void CopyIntoControl(RuntimeObjectHeader* control, const Rect& rect) {
  ControlObject* object = AsControlObject(control);
  object->top = rect.top;
  object->left = rect.left;
  object->bottom = rect.bottom;
  object->right = rect.right;
}

bool IsEmpty(const Rect& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

void OffsetTree(SubPane* pane, int16_t dh, int16_t dv) {
  OffsetRect(&pane->mBounds, dh, dv);
  for (uint32_t i = 0; i < pane->ChildCount(); ++i) OffsetTree(pane->ChildAt(i), dh, dv);
}

}  // namespace

void SubPane::SetBounds(const Rect& rect, bool redraw) {
  if (EqualRect(&rect, &mBounds)) return;
  PaneSetFocus(this);
  if (redraw && IsVisible()) Refresh(true);
  const Rect old = mBounds;
  StoreBounds(rect);
  if (mRunControl) CopyIntoControl(mRunControl, rect);
  PaneMoveInWindow(this);
  const int16_t dh = static_cast<int16_t>(rect.left - old.left);
  const int16_t dv = static_cast<int16_t>(rect.top - old.top);
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    SubPane* child = ChildAt(i);
    if (child->mNode->parent != this) continue;
    Rect moved = child->mBounds;
    OffsetRect(&moved, dh, dv);
    child->SetBounds(moved, redraw);
  }
  BoundsChanged();
}

void SubPane::MoveTo(const Rect& rect, bool layout) {
  SetBounds(rect, true);
  SubPaneLayoutChildren(this, layout);
}

void SubPaneLayoutChildren(SubPane* pane, bool flag) {
  const Rect& bounds = pane->mBounds;
  const Rect& layout = pane->mLayoutBounds;
  const int16_t dw = static_cast<int16_t>((bounds.right - bounds.left) - (layout.right - layout.left));
  const int16_t dh = static_cast<int16_t>((bounds.bottom - bounds.top) - (layout.bottom - layout.top));
  for (uint32_t i = 0; i < pane->ChildCount(); ++i) {
    SubPane* child = pane->ChildAt(i);
    if (!child->mRunControl) continue;
    const ControlObject* control = AsControlObject(child->mRunControl);
    if (!control->lockRight && !control->lockBottom) continue;
    Rect rect = child->mBounds;
    if (control->lockRight) {
      rect.right += dw;
      if (!control->lockLeft) rect.left += dw;
    }
    if (control->lockBottom) {
      rect.bottom += dh;
      if (!control->lockTop) rect.top += dh;
    }
    CopyIntoControl(child->mRunControl, rect);
    child->MoveTo(rect, flag);
  }
  pane->mLayoutBounds = pane->mBounds;
}

bool SubPane::ContainsPane(SubPane* other, bool onlyIfVisible, bool samePanel) {
  if (IsEmpty(mBounds)) return false;
  if (onlyIfVisible && !IsVisible()) return false;
  if (samePanel && mPanelIndex != other->mPanelIndex) return false;
  const Rect& inner = other->mBounds;
  return inner.left >= mBounds.left && inner.top >= mBounds.top && inner.right <= mBounds.right &&
         inner.bottom <= mBounds.bottom;
}

void SubPane::RedrawNow() {
  Graphics* graphics = NewGraphics();
  if (graphics && IsVisible()) Paint(graphics, true);
  GraphicsDelete(graphics);
}

// Each child draws clipped to its bounds; the clip is put back afterwards, as
// the drawing state is.
void SubPane::DrawInto(Graphics* graphics) {
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  GraphicsState state;
  GraphicsStateSave(&state, graphics);
  Draw(graphics);
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    SubPane* child = ChildAt(i);
    if (!child->IsVisible()) continue;
    graphics->SetClipRect(child->mBounds);
    child->DrawInto(graphics);
  }
  GraphicsStateRestore(&state);
  GraphicsClipSaverRestore(&clip);
}

void SubPane::DrawIntoAt(Graphics* graphics, int32_t x, int32_t y) {
  if (!IsVisible()) return;
  const int16_t dh = static_cast<int16_t>(x - mBounds.left);
  const int16_t dv = static_cast<int16_t>(y - mBounds.top);
  OffsetTree(this, dh, dv);
  GetContentPane()->DrawInto(graphics);
  OffsetTree(this, static_cast<int16_t>(-dh), static_cast<int16_t>(-dv));
}

GtkWidget* SubPane::GetWidget() { return mWidget; }

}  // namespace kq
