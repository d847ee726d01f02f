// The shapes' pane creation and the line's endpoint setter, which keeps the
// control's bounds around the line and its pen.
#include <algorithm>
#include <climits>

#include "controls/Shapes.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/FieldAccessors.h"

namespace kq {
namespace {

// Creates the pane, records it in the control and hangs it under the parent control's pane. A
// parent that has no pane yet is passed over, so a parent's pane must exist before its children's
// for the link to be made here. The caller fills in the drawing fields afterwards.
ShapePane* NewPane(ShapeControlKind kind, RuntimeObjectHeader* control, const Rect& bounds) {
  ControlObject* base = AsControlObject(control);
  auto* pane = new ShapePane(kind, control, base->windowPane, base->tabPanelIndex, bounds);
  base->pane = pane;
  RuntimeObjectHeader* parent = base->parentControl;
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  return pane;
}

// For shapes whose stored control bounds are their geometry; the line works its bounds out from
// its endpoints instead.
ShapePane* NewPane(ShapeControlKind kind, RuntimeObjectHeader* control) {
  const ControlObject* base = AsControlObject(control);
  return NewPane(kind, control, Rect{base->top, base->left, base->bottom, base->right});
}

// The pane draws from its own copy of the endpoints, so this must run again whenever the line's
// change.
void CopyEndpoints(const LineObject* line, ShapePane* pane) {
  pane->mFields.x1 = line->x1;
  pane->mFields.y1 = line->y1;
  pane->mFields.x2 = line->x2;
  pane->mFields.y2 = line->y2;
}

}  // namespace

void LineCreatePane(RuntimeObjectHeader* control) {
  const LineObject* line = reinterpret_cast<LineObject*>(control);
  // Endpoints may come in any order. From (10, 20) to (50, 5) the bounds are top 5, left 10,
  // bottom 21 and right 51. The added 1 keeps a horizontal or vertical line from having empty
  // bounds, and the maximum is taken in 64 bits so that adding it cannot overflow.
  const Rect bounds{Clamp16(std::min(line->y1, line->y2)), Clamp16(std::min(line->x1, line->x2)),
                    Clamp16(std::max<int64_t>(line->y1, line->y2) + 1),
                    Clamp16(std::max<int64_t>(line->x1, line->x2) + 1)};
  ShapePane* pane = NewPane(ShapeControlKind::kLine, control, bounds);
  CopyEndpoints(line, pane);
  // Narrowed to 16 bits just as linePosSetter does, so both work with the same pen width.
  pane->mFields.borderWidth = static_cast<int16_t>(line->borderWidth);
  pane->mFields.borderColor = line->lineColor;
}

void OvalCreatePane(RuntimeObjectHeader* control) {
  const OvalObject* oval = reinterpret_cast<OvalObject*>(control);
  ShapePane* pane = NewPane(ShapeControlKind::kOval, control);
  pane->mFields.fillColor = oval->fillColor;
  pane->mFields.borderColor = oval->borderColor;
  pane->mFields.borderWidth = oval->borderWidth;
}

void RectCreatePane(RuntimeObjectHeader* control) {
  const RectangleObject* rectangle = reinterpret_cast<RectangleObject*>(control);
  ShapePane* pane = NewPane(ShapeControlKind::kRectangle, control);
  pane->mFields.fillColor = rectangle->fillColor;
  // The pane has a single border colour plus a second one for the bottom and right: the
  // rectangle's top-left colour takes the place that the other shapes give their one border
  // colour.
  pane->mFields.borderColor = rectangle->topLeftColor;
  pane->mFields.bottomRightColor = rectangle->bottomRightColor;
  pane->mFields.borderWidth = rectangle->borderWidth;
}

void RoundRectCreatePane(RuntimeObjectHeader* control) {
  const RoundRectangleObject* rounded = reinterpret_cast<RoundRectangleObject*>(control);
  ShapePane* pane = NewPane(ShapeControlKind::kRoundRectangle, control);
  pane->mFields.fillColor = rounded->fillColor;
  pane->mFields.borderColor = rounded->borderColor;
  pane->mFields.borderWidth = rounded->borderWidth;
  pane->mFields.ovalWidth = rounded->ovalWidth;
  pane->mFields.ovalHeight = rounded->ovalHeight;
}

// Bounds beyond the 16-bit range are held at its ends.
void linePosSetter(RuntimeObjectHeader* control, uint32_t field, int32_t value) {
  // A nil control is reported and nothing is stored.
  if (!control) {
    ReportFailure("Shapes/linePosSetter", 0, "obj");
    return;
  }
  // Stored first, because everything below reads all four endpoints back from the object and so
  // need not know which one changed.
  intSetter(control, field, value);
  LineObject* line = reinterpret_cast<LineObject*>(control);
  auto* pane = static_cast<ShapePane*>(line->control.pane);
  // Without a pane only the control's fields are updated; LineCreatePane copies the endpoints when
  // it makes one.
  if (pane) CopyEndpoints(line, pane);
  const int64_t width = static_cast<int16_t>(line->borderWidth);
  // An odd width puts its extra pixel on the bottom and right: 3 splits into 1 and 2, and 1 into 0
  // and 1. From (10, 20) to (50, 5) with width 3, the bounds are top 4, left 9, bottom 22 and
  // right 52. The 64-bit sums cannot overflow before Clamp16 limits them.
  const int64_t h = width / 2, g = width - h;
  const Rect bounds{Clamp16(std::min<int64_t>(line->y1, line->y2) - h), Clamp16(std::min<int64_t>(line->x1, line->x2) - h),
                    Clamp16(std::max<int64_t>(line->y1, line->y2) + g),
                    Clamp16(std::max<int64_t>(line->x1, line->x2) + g)};
  // Comes before SetBounds, while the pane still has its old bounds, which cover the area the line
  // may be leaving.
  if (pane) pane->Refresh(true);
  // The control keeps its own copy of the bounds, which has to be written whether or not there is
  // a pane.
  line->control.top = bounds.top;
  line->control.left = bounds.left;
  line->control.bottom = bounds.bottom;
  line->control.right = bounds.right;
  if (pane) pane->SetBounds(bounds, true);
}

}  // namespace kq
