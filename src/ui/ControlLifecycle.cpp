// A control's life as an object: its fields when it is made, and what it
// lets go of when it is destroyed. The pane is never deleted here: closing
// the control hands it to the pane tree.
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"

namespace kq {

// A control is a tab stop until the application says otherwise: one whose
// code never sets TabStop would otherwise be out of reach of Tab, Shift+Tab,
// FocusNext and FocusPrevious.
void RuntimeControlInitializer(RuntimeObjectHeader* control) {
  AsControlObject(control)->index = kControlNotInArray;
  AsControlObject(control)->tabIndex = -1;
  AsControlObject(control)->tabStop = 1;
}

// A control that outlived its window's close stays in the window's map until now.
void RuntimeControlFinalizer(RuntimeObjectHeader* control) {
  ControlObject* self = AsControlObject(control);
  ControlMapRemoveEntriesOf(control);
  StringRelease(self->name);
  StringRelease(self->helpTag);
  RuntimeUnlockObject(self->mouseCursor);
  delete self->menuHandlers;
  self->name = self->helpTag = nullptr;
  self->mouseCursor = nullptr;
  self->menuHandlers = nullptr;
  self->pane = nullptr;
  self->window = nullptr;
  self->windowPane = nullptr;
}

void RectControlDefaultConstructor(RuntimeObjectHeader*) {}

void NilCreatePane(RuntimeObjectHeader*) {}

}  // namespace kq
