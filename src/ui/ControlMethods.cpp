// Methods of RectControl that act on the pane: drawing now or later, the
// keyboard focus and the height the widget asks for.
#include "graphics/GraphicsObject.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"

namespace kq {
namespace {

// Only a control that is shown draws.
SubPane* ShownPane(RuntimeObjectHeader* control) {
  // Two conditions must hold: the control's own visible field and the pane's IsVisible. A control
  // with visible set whose pane reports itself hidden therefore gives null, and its callers do
  // nothing.
  if (!control || !AsControlObject(control)->visible) return nullptr;
  SubPane* pane = AsControlObject(control)->pane;
  return pane && pane->IsVisible() ? pane : nullptr;
}

// x and y are relative to the control.
SubPane* InvalidateRect(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t width, int32_t height) {
  SubPane* pane = control ? AsControlObject(control)->pane : nullptr;
  if (!pane) return nullptr;
  // Shifts the rectangle by the control's position and turns the size into edges: x 5 and width 20
  // with left 100 cover 105 to 125. Visibility is not tested here, unlike in ShownPane.
  const int32_t left = x + AsControlObject(control)->left;
  const int32_t top = y + AsControlObject(control)->top;
  PaneInvalidateRectCoords(pane, left, top, left + width, top + height);
  return pane;
}

}  // namespace

// Draws before returning: Refresh alone asks for the redraw, and PaneProcessUpdates carries it
// out. RuntimeControlInvalidate leaves out that second step.
void RuntimeControlRefresh(RuntimeObjectHeader* control, bool erase) {
  SubPane* pane = ShownPane(control);
  if (!pane) return;
  pane->Refresh(erase);
  PaneProcessUpdates(pane);
}

// Takes the pane directly instead of through ShownPane, so a control whose visible field is 0 can
// still be drawn into a graphics object. The graphics' origin is added to x and y.
void RuntimeControlDrawInto(RuntimeObjectHeader* control, RuntimeObjectHeader* graphics, int32_t x, int32_t y) {
  SubPane* pane = control ? AsControlObject(control)->pane : nullptr;
  Graphics* target = graphics ? GraphicsOf(graphics) : nullptr;
  if (!pane || !target) return;
  const GraphicsOrigin origin = GraphicsOriginOf(graphics);
  pane->DrawIntoAt(target, x + origin.x, y + origin.y);
}

void RuntimeControlInvalidate(RuntimeObjectHeader* control, bool erase) {
  if (SubPane* pane = ShownPane(control)) pane->Refresh(erase);
}

void RuntimeControlRefreshRect(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t width, int32_t height,
                               bool) {
  // The pane returned by InvalidateRect doubles as the sign that there is something to update; the
  // unnamed Boolean has no effect.
  if (SubPane* pane = InvalidateRect(control, x, y, width, height)) PaneProcessUpdates(pane);
}

void RuntimeControlInvalidateRect(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t width, int32_t height,
                                  bool) {
  InvalidateRect(control, x, y, width, height);
}

void RuntimeSetFocus(RuntimeObjectHeader* control) {
  if (SubPane* pane = control ? AsControlObject(control)->pane : nullptr) PaneTakeFocus(pane);
}

int32_t RuntimeControlDefaultHeight(RuntimeObjectHeader* control) {
  if (!control) return 0;
  const ControlObject* self = AsControlObject(control);
  GtkWidget* widget = self->pane ? self->pane->GetWidget() : nullptr;
  // Without a widget there is nothing to ask, so the present height from the stored bounds is the
  // answer.
  if (!widget) return self->bottom - self->top;
  // Realizing attaches the widget's style, which the last line reads.
  if (!widget->window) gtk_widget_realize(widget);
  if (widget->requisition.height != 0) return widget->requisition.height;
  // Used when no size request has filled in the requisition: a ythickness of 2 gives 2 * 2 + 22 =
  // 26.
  return 2 * widget->style->ythickness + 22;
}

}  // namespace kq
