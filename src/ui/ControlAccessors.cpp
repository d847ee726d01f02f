// Properties of a control that read or change its pane: the window, the
// pointer, the widget, the help tag, the cursor and the drop types.
#include "ui/ControlAccessors.h"

#include "kernel/objects/FieldAccessors.h"
#include "ui/ControlObject.h"
#include "ui/MouseCursor.h"
#include "ui/Pane.h"
#include "ui/PaneMouse.h"

namespace kq {
namespace {

// Nil for a nil control as well as for one without a pane, so callers need a single test.
SubPane* PaneOf(RuntimeObjectHeader* control) { return control ? AsControlObject(control)->pane : nullptr; }

// Nothing is stored in the control, so a type given before the pane exists or after it is gone has
// no effect.
void AcceptRawData(RuntimeObjectHeader* control, const char* type) {
  SubPane* pane = PaneOf(control);
  if (!pane) return;
  TULOstring text = StringFromLiteral(type);
  pane->AcceptRawDataType(text);
  StringRelease(text);
}

}  // namespace

// The window comes back with a reference added, which the caller must release.
RuntimeObjectHeader* controlWindowGetter(RuntimeObjectHeader* control, int32_t) {
  if (!control) return nullptr;
  RuntimeObjectHeader* window = AsControlObject(control)->window;
  RuntimeLockObject(window);
  return window;
}

// The position comes from the pane, so a control without one answers 0, which can also be a real
// coordinate.
int32_t controlMouseXGetter(RuntimeObjectHeader* control, int32_t) {
  SubPane* pane = PaneOf(control);
  return pane ? PaneGetMouseLocation(pane).h : 0;
}

int32_t controlMouseYGetter(RuntimeObjectHeader* control, int32_t) {
  SubPane* pane = PaneOf(control);
  return pane ? PaneGetMouseLocation(pane).v : 0;
}

int32_t controlMacControlHandleGetter(RuntimeObjectHeader* control, int32_t) {
  SubPane* pane = PaneOf(control);
  return pane ? static_cast<int32_t>(reinterpret_cast<intptr_t>(pane->GetWidget())) : 0;
}

void controlHelpTagSetter(RuntimeObjectHeader* control, int32_t, TULOstring text) {
  if (!control) return;
  // The field is set even without a pane: TakeControlsState hands it to the pane once that is
  // made.
  stringSetter(control, offsetof(ControlObject, helpTag), text);
  if (SubPane* pane = PaneOf(control)) pane->SetHelpTag(text);
}

void controlMouseCursorSetter(RuntimeObjectHeader* control, int32_t, RuntimeObjectHeader* cursor) {
  if (!control) return;
  ControlObject* self = AsControlObject(control);
  // Moves the field's reference from the old cursor to the new one; this needs the old value, so
  // it comes before the assignment.
  RuntimeLockUnlockObjects(cursor, self->mouseCursor);
  self->mouseCursor = cursor;
  // The pane gets the cursor's record, not the object, just as it does when it is created.
  if (self->pane) self->pane->mMouseCursor = MouseCursorRecordOf(cursor);
}

void controlAcceptTextDrop(RuntimeObjectHeader* control) {
  AcceptRawData(control, "utxt");
  AcceptRawData(control, "TEXT");
}

void controlAcceptPictureDrop(RuntimeObjectHeader* control) { AcceptRawData(control, "PICT"); }

void controlAcceptFileDrop(RuntimeObjectHeader* control, TULOstring type) {
  if (SubPane* pane = PaneOf(control)) pane->AcceptFileType(type);
}

void controlAcceptMacDataDrop(RuntimeObjectHeader* control, TULOstring type) {
  if (SubPane* pane = PaneOf(control)) pane->AcceptRawDataType(type);
}

}  // namespace kq
