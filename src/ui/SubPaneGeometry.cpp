// Where a SubPane lies: its bounds, the children that follow them, and the
// layout of the children that the application locked to an edge; and drawing
// the pane with its children.
#include "graphics/GraphicsState.h"
#include "ui/ControlObject.h"
#include "ui/GTKHelpers.h"
#include "ui/PaneChainHold.h"
#include "ui/SubPaneDrawTree.h"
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

// The index of the child after the one at index, whose pane's code may have
// taken it or an earlier child out meanwhile.
uint32_t IndexAfter(SubPane* pane, uint32_t index, const SubPane* child) {
  return index < pane->ChildCount() && pane->ChildAt(index) == child ? index + 1 : index;
}

void OffsetTree(SubPane* pane, int16_t dh, int16_t dv) {
  OffsetRect(&pane->mBounds, dh, dv);
  for (uint32_t i = 0; i < pane->ChildCount(); ++i) OffsetTree(pane->ChildAt(i), dh, dv);
}

}  // namespace

// A pane that hears of its new bounds (a plug-in's) may close its control or
// the window: the moving stops there.
void SubPane::SetBounds(const Rect& rect, bool redraw) {
  if (EqualRect(&rect, &mBounds)) return;
  PaneChainHold hold(this);
  PaneSetFocus(this);
  if (redraw && IsVisible()) Refresh(true);
  const Rect old = mBounds;
  StoreBounds(rect);
  if (mRunControl) CopyIntoControl(mRunControl, rect);
  PaneMoveInWindow(this);
  const int16_t dh = static_cast<int16_t>(rect.left - old.left);
  const int16_t dv = static_cast<int16_t>(rect.top - old.top);
  for (uint32_t i = 0; i < ChildCount() && !hold.Closing();) {
    SubPane* child = ChildAt(i);
    if (child->mNode->parent == this) {
      Rect moved = child->mBounds;
      OffsetRect(&moved, dh, dv);
      child->SetBounds(moved, redraw);
    }
    i = IndexAfter(this, i, child);
  }
  if (!hold.Closing()) BoundsChanged();
}

void SubPane::MoveTo(const Rect& rect, bool layout) {
  PaneChainHold hold(this);
  SetBounds(rect, true);
  if (!hold.Closing()) SubPaneLayoutChildren(this, layout);
}

void SubPaneLayoutChildren(SubPane* pane, bool flag) {
  PaneChainHold hold(pane);
  if (hold.Closing()) return;
  const Rect& bounds = pane->mBounds;
  const Rect& layout = pane->mLayoutBounds;
  const int16_t dw = static_cast<int16_t>((bounds.right - bounds.left) - (layout.right - layout.left));
  const int16_t dh = static_cast<int16_t>((bounds.bottom - bounds.top) - (layout.bottom - layout.top));
  for (uint32_t i = 0; i < pane->ChildCount() && !hold.Closing();) {
    SubPane* child = pane->ChildAt(i);
    const ControlObject* control = child->mRunControl ? AsControlObject(child->mRunControl) : nullptr;
    if (control && (control->lockRight || control->lockBottom)) {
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
    i = IndexAfter(pane, i, child);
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

void SubPane::DrawInto(Graphics* graphics) {
  SubPaneDrawTreeInto(this, graphics, [](SubPane* pane, Graphics* g) { pane->Draw(g); });
}

// Each child draws clipped to its bounds; the clip is put back afterwards, as
// the drawing state is. Drawing may run a plug-in's or the application's code,
// which may close the pane or its window: the drawing stops there.
void SubPaneDrawTreeInto(SubPane* pane, Graphics* graphics, void (*drawSelf)(SubPane* pane, Graphics* graphics)) {
  PaneChainHold hold(pane);
  if (hold.Closing()) return;
  GraphicsClipSaver clip;
  GraphicsClipSaverInit(&clip, graphics);
  GraphicsState state;
  GraphicsStateSave(&state, graphics);
  drawSelf(pane, graphics);
  for (uint32_t i = 0; i < pane->ChildCount() && !hold.Closing();) {
    SubPane* child = pane->ChildAt(i);
    if (child->IsVisible()) {
      graphics->SetClipRect(child->mBounds);
      child->DrawInto(graphics);
    }
    i = IndexAfter(pane, i, child);
  }
  GraphicsStateRestore(&state);
  GraphicsClipSaverRestore(&clip);
}

void SubPane::DrawIntoAt(Graphics* graphics, int32_t x, int32_t y) {
  if (!IsVisible()) return;
  PaneChainHold hold(this);
  if (hold.Closing()) return;
  const int16_t dh = static_cast<int16_t>(x - mBounds.left);
  const int16_t dv = static_cast<int16_t>(y - mBounds.top);
  OffsetTree(this, dh, dv);
  GetContentPane()->DrawInto(graphics);
  OffsetTree(this, static_cast<int16_t>(-dh), static_cast<int16_t>(-dv));
}

GtkWidget* SubPane::GetWidget() { return mWidget; }

}  // namespace kq
