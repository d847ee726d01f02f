// Where a control lies. Its bounds are kept in the coordinates of the
// outermost window; Left and Top are read and written relative to the
// control's own window, which may be embedded in another.
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/Pane.h"

namespace kq {
namespace {

Rect BoundsOf(const ControlObject* control) {
  // The values follow Rect's field order of top, left, bottom, right, which differs from the
  // argument order of SetRect.
  return Rect{control->top, control->left, control->bottom, control->right};
}

void StoreBounds(ControlObject* control, const Rect& rect) {
  control->top = rect.top;
  control->left = rect.left;
  control->bottom = rect.bottom;
  control->right = rect.right;
}

// The controls inside move with their container; a change of size leaves them.
void MoveChildren(RuntimeObjectHeader* control, int16_t dh, int16_t dv) {
  // A pure resize keeps the top left corner, so it ends here without collecting the inner
  // controls.
  if (dh == 0 && dv == 0) return;
  ControlList inside;
  ControlsInside(control, inside);
  for (uint32_t i = 0; i < inside.Count(); ++i) {
    ControlObject* other = AsControlObject(inside[i]);
    Rect rect = BoundsOf(other);
    OffsetRect(&rect, dh, dv);
    // Updates the stored bounds alone; no call is made to the inner control's pane here.
    StoreBounds(other, rect);
  }
}

// Moves the control to the rectangle; sized: the width or height changed.
void MoveTo(RuntimeObjectHeader* control, const Rect& rect, bool sized, bool redraw) {
  ControlObject* self = AsControlObject(control);
  // This has to be a copy, because StoreBounds overwrites the fields while the old corner is
  // needed for the children's shift and the comparison.
  const Rect old = BoundsOf(self);
  MoveChildren(control, static_cast<int16_t>(rect.left - old.left), static_cast<int16_t>(rect.top - old.top));
  if (EqualRect(&rect, &old)) return;
  StoreBounds(self, rect);
  // Before the pane exists, the stored bounds are all there is to change.
  if (!self->pane) return;
  // The two pane calls differ by case, and redraw counts only for a pure move; a change of size
  // ignores it.
  if (sized) {
    self->pane->MoveTo(rect, false);
  } else {
    self->pane->SetBounds(rect, redraw);
  }
}

}  // namespace

// Left and Top have the embedding offset taken off: a stored left of 150 in a window embedded at
// 100 reads as 50. Width and Height are differences, so the offset cancels out. An unknown
// selector gives 0.
int32_t ctlPosGetter(RuntimeObjectHeader* control, int32_t selector) {
  if (!control) return 0;
  const ControlObject* self = AsControlObject(control);
  const Point offset = ControlEmbeddingOffset(control);
  switch (selector) {
    case kControlLeft: return self->left - offset.h;
    case kControlTop: return self->top - offset.v;
    case kControlWidth: return self->right - self->left;
    case kControlHeight: return self->bottom - self->top;
    default: return 0;
  }
}

void ctlPosSetter(RuntimeObjectHeader* control, int32_t selector, int32_t value) {
  if (!control) return;
  const ControlObject* self = AsControlObject(control);
  const Point offset = ControlEmbeddingOffset(control);
  Rect rect = BoundsOf(self);
  switch (selector) {
    // Shifts both side edges, so the width is kept: value 20 with offset 100 and a stored left of
    // 150 shifts by 20 + 100 - 150 = -30, giving a left of 120.
    case kControlLeft: OffsetRect(&rect, static_cast<int16_t>(value + offset.h - rect.left), 0); break;
    case kControlTop: OffsetRect(&rect, 0, static_cast<int16_t>(value + offset.v - rect.top)); break;
    // The left edge stays and the right one moves; Height likewise keeps the top.
    case kControlWidth: rect.right = static_cast<int16_t>(rect.left + value); break;
    case kControlHeight: rect.bottom = static_cast<int16_t>(rect.top + value); break;
    default: return;
  }
  const bool sized = selector == kControlWidth || selector == kControlHeight;
  MoveTo(control, rect, sized, true);
}

// Sets all four values in one step, so the pane is told once, where four calls of ctlPosSetter
// could tell it four times.
void RuntimeControlMove(RuntimeObjectHeader* control, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!control) return;
  const ControlObject* self = AsControlObject(control);
  const Point offset = ControlEmbeddingOffset(control);
  Rect rect;
  // Left 10 and width 80 with an offset of 100 give edges 110 and 190.
  SetRect(&rect, static_cast<int16_t>(left + offset.h), static_cast<int16_t>(top + offset.v),
          static_cast<int16_t>(left + offset.h + width), static_cast<int16_t>(top + offset.v + height));
  // Compared with the stored size, so a call that repeats the present width and height counts as a
  // pure move.
  const bool sized = width != self->right - self->left || height != self->bottom - self->top;
  MoveTo(control, rect, sized, false);
}

}  // namespace kq
