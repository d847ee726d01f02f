// The radio button's exported accessors, its pane creation and its bound parts.
#include <cstddef>

#include "controls/ControlTextStyle.h"
#include "controls/RadioButton.h"
#include "controls/TransitionAction.h"
#include "ui/ActionInterfaces.h"
#include "ui/PaneChainHold.h"

namespace kq {
namespace {

// Tells the shared transition code where the two list heads lie inside a radio button, as byte
// offsets: 148 for checked and 152 for unchecked.
const TransitionLists kLists = {offsetof(RadioButtonObject, checkedReceivers),
                                offsetof(RadioButtonObject, uncheckedReceivers)};

RadioButton* PaneOf(RadioButtonObject* self) { return static_cast<RadioButton*>(self->control.pane); }

// Sends the complete style, since the pane has no way to take a single field. With no pane it
// returns, and RadioCreatePane later reads the same fields.
void ForwardTextStyle(RadioButtonObject* self) {
  if (!PaneOf(self)) return;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  PaneOf(self)->SetTextStyle(style.Style());
}

}  // namespace

// The pane knows the live state, so it is asked first; the stored field answers only while there
// is no pane.
bool radioValueGetter(RuntimeObjectHeader* control, int32_t) {
  RadioButtonObject* self = AsRadioButton(control);
  return PaneOf(self) ? PaneOf(self)->GetValue() : self->value;
}

// Switching fires the group's handlers, which may close the window: the pane
// is held until the setter is done with it.
void radioValueSetter(RuntimeObjectHeader* control, int32_t, bool value) {
  RadioButtonObject* self = AsRadioButton(control);
  if (RadioButton* pane = PaneOf(self)) {
    PaneChainHold hold(pane);
    // A pane that is already closing is left alone, but the value is still stored below.
    if (!hold.Closing()) pane->SetValue(value);
  }
  // Without a pane this store is the whole effect, and RadioCreatePane passes the value to the
  // pane it makes.
  self->value = value;
}

// Gives nullptr for a null control or an empty caption, and otherwise a reference that belongs to
// the caller.
TULOstring radioTitleGetter(RuntimeObjectHeader* control, int32_t) {
  if (!control || StringLength(AsRadioButton(control)->caption) == 0) return nullptr;
  return StringAddRef(&AsRadioButton(control)->caption);
}

// A null control is ignored. The pane is given the stored string, after the assignment.
void radioTitleSetter(RuntimeObjectHeader* control, int32_t, TULOstring caption) {
  if (!control) return;
  RadioButtonObject* self = AsRadioButton(control);
  StringAssign(&self->caption, &caption);
  if (PaneOf(self)) PaneOf(self)->SetCaption(self->caption);
}

TULOstring radioTextFontGetter(RuntimeObjectHeader* control, int32_t) {
  if (!control || StringLength(AsRadioButton(control)->textFont) == 0) return nullptr;
  return StringAddRef(&AsRadioButton(control)->textFont);
}

// The font is a counted string, so it is replaced with StringAssign before the style goes out.
void radioTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  StringAssign(&AsRadioButton(control)->textFont, &font);
  ForwardTextStyle(AsRadioButton(control));
}

float radioTextSizeGetter(RuntimeObjectHeader* control, int32_t) { return AsRadioButton(control)->textSize; }

void radioTextSizeSetter(RuntimeObjectHeader* control, int32_t, float size) {
  // ForwardTextStyle is handed over as the step that updates the pane. It reads the fields, so the
  // new size has to be in place by the time it runs.
  StoreStyleField<RadioButtonObject, float>(control, &RadioButtonObject::textSize, size, ForwardTextStyle);
}

bool radioBoldGetter(RuntimeObjectHeader* control, int32_t) { return AsRadioButton(control)->bold; }

void radioBoldSetter(RuntimeObjectHeader* control, int32_t, bool bold) {
  // The value is a bool but the field is a uint8_t, so the field type is spelled out and the bool
  // converts to 0 or 1.
  StoreStyleField<RadioButtonObject, uint8_t>(control, &RadioButtonObject::bold, bold, ForwardTextStyle);
}

bool radioItalicGetter(RuntimeObjectHeader* control, int32_t) { return AsRadioButton(control)->italic; }

void radioItalicSetter(RuntimeObjectHeader* control, int32_t, bool italic) {
  StoreStyleField<RadioButtonObject, uint8_t>(control, &RadioButtonObject::italic, italic, ForwardTextStyle);
}

bool radioUnderlineGetter(RuntimeObjectHeader* control, int32_t) { return AsRadioButton(control)->underline; }

void radioUnderlineSetter(RuntimeObjectHeader* control, int32_t, bool underline) {
  StoreStyleField<RadioButtonObject, uint8_t>(control, &RadioButtonObject::underline, underline, ForwardTextStyle);
}

uint8_t RadioTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsRadioButton(control)->textUnit; }

void RadioTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  StoreStyleField<RadioButtonObject, uint8_t>(control, &RadioButtonObject::textUnit, unit, ForwardTextStyle);
}

// Makes an action object for the named part of this control. Receivers are then added to that
// object, which leads back to one of the control's two lists.
RuntimeObjectHeader* radioGetBoundPart(RuntimeObjectHeader* control, TULOstring name) {
  return NewTransitionAction(RadioButtonActionClassDefinition(), control, name);
}

// The shared helper finds the list that the action stands for. When it gives none, the receiver is
// not added.
void kqaAddActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver) {
  if (ObjectListNode** list = TransitionActionList(action, RadioButtonActionClassDefinition(), kLists)) {
    ObjectListAdd(list, receiver);
  }
}

// Looks the list up in the same way as the add function, so a receiver is removed from the list it
// was put on.
void kqaRemoveActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver) {
  if (ObjectListNode** list = TransitionActionList(action, RadioButtonActionClassDefinition(), kLists)) {
    ObjectListRemove(list, receiver);
  }
}

void radioButtonActionDestructor(RuntimeObjectHeader* action) { TransitionActionDestroy(action); }

// The router is made before the pane because the pane takes it as its delegate. An earlier router
// is deleted first; on the first call the pointer is null and delete does nothing.
void RadioCreatePane(RuntimeObjectHeader* control) {
  RadioButtonObject* self = AsRadioButton(control);
  delete self->router;
  self->router = new RuntimeRadioRouter(control);
  const ControlObject& base = self->control;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  RadioButton* pane = RadioButtonNew(self->router, style.Style(), base.windowPane, base.tabPanelIndex,
                                     Rect{base.top, base.left, base.bottom, base.right}, self->caption, self->value);
  // Recorded at once, so the accessors above start to forward to the new pane.
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // Only a parent control that already has a pane can take this one in; otherwise the pane stays
  // directly in its window pane.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
}

// Empties both receiver lists, releases both strings and deletes the router, then nulls the string
// and router pointers.
void radioDestructor(RuntimeObjectHeader* control) {
  RadioButtonObject* self = AsRadioButton(control);
  ObjectListClear(&self->checkedReceivers);
  ObjectListClear(&self->uncheckedReceivers);
  StringRelease(self->textFont);
  StringRelease(self->caption);
  self->textFont = self->caption = nullptr;
  delete self->router;
  self->router = nullptr;
}

// Called by the pane for a click or a switch. The value is copied before the reentry test, so even
// a nested call leaves the field up to date.
void RuntimeRadioRouter::Action(SubPane* pane) {
  RadioButtonObject* self = AsRadioButton(mOwner);
  self->value = static_cast<RadioButton*>(pane)->GetValue();
  // A handler that switches this same button again ends here, which keeps it from calling itself
  // without end.
  if (self->reentered) return;
  RuntimeObjectHeader* owner = mOwner;  // a handler may let go of the control
  // The lock keeps the control alive until the matching unlock, so self stays valid across the
  // handlers.
  RuntimeLockObject(owner);
  self->reentered = 1;
  // The Action event runs first, then the receivers of the checked list.
  FireHandler(owner, RadioButtonEventHook(kClickAction));
  NotifyActionReceivers(self->checkedReceivers);
  // The flag must be cleared while the lock is still held, because the unlock may be what frees
  // the control.
  self->reentered = 0;
  RuntimeUnlockObject(owner);
}

// The switching-off side: it tells the unchecked receivers and fires no event. It shares the
// reentered flag with Action, so if the button goes off while its own Action handler is running,
// the value is updated but the unchecked receivers are not told.
void RuntimeRadioRouter::ValueChanged(SubPane* pane) {
  RadioButtonObject* self = AsRadioButton(mOwner);
  self->value = static_cast<RadioButton*>(pane)->GetValue();
  if (self->reentered) return;
  RuntimeObjectHeader* owner = mOwner;
  RuntimeLockObject(owner);
  self->reentered = 1;
  NotifyActionReceivers(self->uncheckedReceivers);
  self->reentered = 0;
  RuntimeUnlockObject(owner);
}

}  // namespace kq
