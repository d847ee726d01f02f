// The check box's exported accessors, its pane creation and its bound parts.
#include <cstddef>

#include "controls/CheckBox.h"
#include "controls/ControlTextStyle.h"
#include "controls/TransitionAction.h"
#include "ui/PaneChainHold.h"

namespace kq {
namespace {

// The pane may be null, so the callers here test the result first. With no pane a setter changes
// only the object's fields, and CheckBoxCreatePane later reads them.
CheckBox* PaneOf(CheckBoxObject* self) { return static_cast<CheckBox*>(self->control.pane); }

// Sends the whole style, built afresh from the object's fields, and not just the attribute that
// changed. A setter must therefore store its field before this runs. The local style holds its
// reference to the font name only until this function returns.
void ForwardTextStyle(CheckBoxObject* self) {
  if (!PaneOf(self)) return;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  PaneOf(self)->SetTextStyle(style.Style());
}

// Byte offsets of the two receiver lists inside CheckBoxObject, which let the shared transition
// code find a list without knowing this type.
const TransitionLists kLists = {offsetof(CheckBoxObject, checkedReceivers),
                                offsetof(CheckBoxObject, uncheckedReceivers)};

}  // namespace

bool checkBoxValueGetter(RuntimeObjectHeader* control, int32_t) { return AsCheckBox(control)->value; }

// A change from code fires Action, which may close the window: the pane is
// held until the setter is done with it.
void checkBoxValueSetter(RuntimeObjectHeader* control, int32_t, bool value) {
  CheckBoxObject* self = AsCheckBox(control);
  // Read before the pane is touched, since the pane call can run handlers that change the state.
  // The last line goes by the state the box had on entry.
  const bool indeterminate = self->state == kCheckBoxIndeterminate;
  // An indeterminate box already counts as true, so setting true leaves the pane alone and the box
  // stays indeterminate. Setting false does reach the pane, whose toggle handler then clears the
  // inconsistent look.
  if (!(value && indeterminate) && PaneOf(self)) {
    PaneChainHold hold(PaneOf(self));
    // A closing pane is skipped, but the fields below are still written, so the getters give the
    // new value either way.
    if (!hold.Closing()) PaneOf(self)->SetValue(value);
  }
  // Written after the pane call, so this assignment has the last word over anything a handler put
  // in the field meanwhile.
  self->value = value;
  // A checked box set to false ends with value false and state unchecked. A box that was
  // indeterminate on entry gets no state from here.
  if (!indeterminate) self->state = value ? kCheckBoxChecked : kCheckBoxUnchecked;
}

int32_t CheckBoxStateGetter(RuntimeObjectHeader* control, int32_t) { return AsCheckBox(control)->state; }

void CheckBoxStateSetter(RuntimeObjectHeader* control, int32_t, int32_t state) {
  CheckBoxObject* self = AsCheckBox(control);
  if (CheckBox* pane = PaneOf(self)) {
    // Held for the same reason as in checkBoxValueSetter: the change can run event code that
    // closes the window.
    PaneChainHold hold(pane);
    if (!hold.Closing()) pane->SetState(state);
  }
  self->state = state;
  // Checked and indeterminate both read as true through the value getter; only unchecked reads as
  // false.
  self->value = state != kCheckBoxUnchecked;
}

// The accessors ignore their second argument, so these two methods pass 0 for it.
bool checkBoxGetBoolean(RuntimeObjectHeader* control) { return checkBoxValueGetter(control, 0); }

void checkBoxSetBoolean(RuntimeObjectHeader* control, bool value) { checkBoxValueSetter(control, 0, value); }

TULOstring checkBoxTitleGetter(RuntimeObjectHeader* control, int32_t) {
  // A null control or an empty caption gives null. Otherwise the caller receives a reference of
  // its own to the stored string.
  if (!control || StringLength(AsCheckBox(control)->caption) == 0) return nullptr;
  return StringAddRef(&AsCheckBox(control)->caption);
}

void checkBoxTitleSetter(RuntimeObjectHeader* control, int32_t, TULOstring caption) {
  CheckBoxObject* self = AsCheckBox(control);
  // Assigned first, because the pane is then given the string held in the field and not the
  // argument.
  StringAssign(&self->caption, &caption);
  if (PaneOf(self)) PaneOf(self)->SetCaption(self->caption);
}

TULOstring checkBoxTextFontGetter(RuntimeObjectHeader* control, int32_t) {
  // Null and empty are treated as in the caption getter.
  if (!control || StringLength(AsCheckBox(control)->textFont) == 0) return nullptr;
  return StringAddRef(&AsCheckBox(control)->textFont);
}

void checkBoxTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  // The field has to be in place before the forward, which reads the font from the object.
  StringAssign(&AsCheckBox(control)->textFont, &font);
  ForwardTextStyle(AsCheckBox(control));
}

float checkBoxTextSizeGetter(RuntimeObjectHeader* control, int32_t) { return AsCheckBox(control)->textSize; }

void checkBoxTextSizeSetter(RuntimeObjectHeader* control, int32_t, float size) {
  // The helper gets the member to write and ForwardTextStyle as the way to the pane. The other
  // style setters below differ only in the member and its type.
  StoreStyleField<CheckBoxObject, float>(control, &CheckBoxObject::textSize, size, ForwardTextStyle);
}

bool checkBoxBoldGetter(RuntimeObjectHeader* control, int32_t) { return AsCheckBox(control)->bold; }

void checkBoxBoldSetter(RuntimeObjectHeader* control, int32_t, bool bold) {
  // The flag's field is a byte, hence the explicit uint8_t; the bool converts to 0 or 1.
  StoreStyleField<CheckBoxObject, uint8_t>(control, &CheckBoxObject::bold, bold, ForwardTextStyle);
}

bool checkBoxItalicGetter(RuntimeObjectHeader* control, int32_t) { return AsCheckBox(control)->italic; }

void checkBoxItalicSetter(RuntimeObjectHeader* control, int32_t, bool italic) {
  StoreStyleField<CheckBoxObject, uint8_t>(control, &CheckBoxObject::italic, italic, ForwardTextStyle);
}

bool checkBoxUnderlineGetter(RuntimeObjectHeader* control, int32_t) { return AsCheckBox(control)->underline; }

void checkBoxUnderlineSetter(RuntimeObjectHeader* control, int32_t, bool underline) {
  StoreStyleField<CheckBoxObject, uint8_t>(control, &CheckBoxObject::underline, underline, ForwardTextStyle);
}

uint8_t CheckBoxTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsCheckBox(control)->textUnit; }

void CheckBoxTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  StoreStyleField<CheckBoxObject, uint8_t>(control, &CheckBoxObject::textUnit, unit, ForwardTextStyle);
}

TULOstring CheckBoxDataSourceGetter(RuntimeObjectHeader* control, int32_t) {
  // No test of the control or of the length here, unlike the caption and font getters.
  return StringAddRef(&AsCheckBox(control)->dataSource);
}

void CheckBoxDataSourceSetter(RuntimeObjectHeader* control, int32_t, TULOstring source) {
  CheckBoxObject* self = AsCheckBox(control);
  StringAssign(&self->dataSource, &source);
  CheckBox* pane = PaneOf(self);
  if (!pane) return;
  // The binding is undone while it still carries the old name, then renamed and made again.
  // Renaming first would leave Unbind working with a name that was never bound.
  pane->Unbind();
  DataSourceBindingSetName(&pane->mBinding, self->dataSource);
  pane->Bind();
}

void CheckBoxDataFieldSetter(RuntimeObjectHeader* control, int32_t, TULOstring field) {
  CheckBoxObject* self = AsCheckBox(control);
  StringAssign(&self->dataField, &field);
  // The source keeps its name, so the pane is only asked to bind again.
  if (PaneOf(self)) PaneOf(self)->Bind();
}

void checkBoxAddDataNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver) {
  ObjectListAdd(&AsCheckBox(control)->dataReceivers, receiver);
}

void checkBoxRemoveDataNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver) {
  ObjectListRemove(&AsCheckBox(control)->dataReceivers, receiver);
}

RuntimeObjectHeader* checkBoxGetBoundPart(RuntimeObjectHeader* control, TULOstring name) {
  // The part stands for this control and the given name. Its receivers are kept in the check box's
  // own lists, which kLists locates.
  return NewTransitionAction(CheckBoxActionClassDefinition(), control, name);
}

void cbaAddActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver) {
  // A null answer means that no list fits this action, and the receiver is then not added.
  if (ObjectListNode** list = TransitionActionList(action, CheckBoxActionClassDefinition(), kLists)) {
    ObjectListAdd(list, receiver);
  }
}

void cbaRemoveActionNotificationReceiver(RuntimeObjectHeader* action, RuntimeObjectHeader* receiver) {
  // The same lookup as in the add function, so a receiver is taken from the list it was put in.
  if (ObjectListNode** list = TransitionActionList(action, CheckBoxActionClassDefinition(), kLists)) {
    ObjectListRemove(list, receiver);
  }
}

void checkBoxActionDestructor(RuntimeObjectHeader* action) { TransitionActionDestroy(action); }

void CheckBoxCreatePane(RuntimeObjectHeader* control) {
  CheckBoxObject* self = AsCheckBox(control);
  // Replaces the router of an earlier call; on a first call with a null router the delete does
  // nothing. The new router must exist before the pane, which takes it as its delegate.
  delete self->router;
  self->router = new RuntimeCheckBoxRouter(control);
  const ControlObject& base = self->control;
  const Rect bounds{base.top, base.left, base.bottom, base.right};
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  CheckBox* pane = NewCheckBoxGTK(self->router, style.Style(), base.windowPane, base.tabPanelIndex, bounds,
                                  self->caption, self->state);
  // Stored before SetParent and Bind, so code run by those calls can already reach the pane
  // through the control.
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // The pane starts under the window's pane and moves under the parent control's pane only if that
  // one exists by now.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  // The constructor left the binding without an owner, so owner and source name are both filled in
  // before Bind uses them.
  pane->mBinding.owner = control;
  DataSourceBindingSetName(&pane->mBinding, self->dataSource);
  pane->Bind();
}

void checkBoxDestructor(RuntimeObjectHeader* control) {
  CheckBoxObject* self = AsCheckBox(control);
  ObjectListClear(&self->dataReceivers);
  ObjectListClear(&self->checkedReceivers);
  ObjectListClear(&self->uncheckedReceivers);
  for (TULOstring* field : {&self->textFont, &self->caption, &self->dataSource, &self->dataField}) {
    // Cleared after the release, so no field is left pointing at a string this object no longer
    // holds.
    StringRelease(*field);
    *field = nullptr;
  }
  delete self->router;
  self->router = nullptr;
}

}  // namespace kq
