// The push button's exported accessors: each stores into the control and,
// once the pane exists, forwards the change to it.
#include "controls/ControlTextStyle.h"
#include "controls/PushButton.h"

namespace kq {
namespace {

PushButton* PaneOf(PushButtonObject* self) { return static_cast<PushButton*>(self->control.pane); }

// The pane takes a whole style, so a change to one field sends all six stored ones again. Without
// a pane there is nothing to update: PushButtonCreatePane builds its style from the same fields,
// so a value set early still takes effect.
void ForwardTextStyle(PushButtonObject* self) {
  if (!PaneOf(self)) return;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  PaneOf(self)->SetTextStyle(style.Style());
}

// Stores one style field through a member pointer, then forwards the full style; the store must
// come first because ForwardTextStyle reads the fields. Field is deduced from both the pointer and
// the value, so the two must agree: a bool passed for a uint8_t member would not compile, which is
// why the bold, italic and underline setters name uint8_t themselves.
template <typename Field>
void StoreStyleField(RuntimeObjectHeader* control, Field PushButtonObject::*field, Field value) {
  PushButtonObject* self = AsPushButton(control);
  self->*field = value;
  ForwardTextStyle(self);
}

}  // namespace

// A null control and an empty caption both give nullptr. Otherwise the caller gets a reference of
// its own to the stored string.
TULOstring pushButtonTitleGetter(RuntimeObjectHeader* control, int32_t) {
  if (!control || StringLength(AsPushButton(control)->caption) == 0) return nullptr;
  return StringAddRef(&AsPushButton(control)->caption);
}

// StringAssign replaces the stored string, and the pane is then given the stored one, so field and
// pane show the same caption.
void pushButtonTitleSetter(RuntimeObjectHeader* control, int32_t, TULOstring caption) {
  PushButtonObject* self = AsPushButton(control);
  StringAssign(&self->caption, &caption);
  if (PaneOf(self)) PaneOf(self)->SetCaption(self->caption);
}

bool pushButtonDefaultGetter(RuntimeObjectHeader* control, int32_t) { return AsPushButton(control)->isDefault; }

// The flag is stored even when there is no pane, since PushButtonCreatePane applies it to the pane
// it makes.
void pushButtonDefaultSetter(RuntimeObjectHeader* control, int32_t, bool isDefault) {
  PushButtonObject* self = AsPushButton(control);
  if (PaneOf(self)) PaneOf(self)->SetDefault(isDefault);
  self->isDefault = isDefault;
}

bool pushButtonCancelGetter(RuntimeObjectHeader* control, int32_t) { return AsPushButton(control)->isCancel; }

void pushButtonCancelSetter(RuntimeObjectHeader* control, int32_t, bool isCancel) {
  PushButtonObject* self = AsPushButton(control);
  if (PaneOf(self)) PaneOf(self)->SetCancel(isCancel);
  self->isCancel = isCancel;
}

TULOstring pushButtonTextFontGetter(RuntimeObjectHeader* control, int32_t) {
  return StringAddRef(&AsPushButton(control)->textFont);
}

// A string field needs StringAssign to look after its references, so this setter does not go
// through StoreStyleField, which uses plain assignment.
void pushButtonTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  PushButtonObject* self = AsPushButton(control);
  StringAssign(&self->textFont, &font);
  ForwardTextStyle(self);
}

float pushButtonTextSizeGetter(RuntimeObjectHeader* control, int32_t) { return AsPushButton(control)->textSize; }

void pushButtonTextSizeSetter(RuntimeObjectHeader* control, int32_t, float size) {
  StoreStyleField(control, &PushButtonObject::textSize, size);
}

bool pushButtonBoldGetter(RuntimeObjectHeader* control, int32_t) { return AsPushButton(control)->bold; }

void pushButtonBoldSetter(RuntimeObjectHeader* control, int32_t, bool bold) {
  StoreStyleField<uint8_t>(control, &PushButtonObject::bold, bold);
}

bool pushButtonItalicGetter(RuntimeObjectHeader* control, int32_t) { return AsPushButton(control)->italic; }

void pushButtonItalicSetter(RuntimeObjectHeader* control, int32_t, bool italic) {
  StoreStyleField<uint8_t>(control, &PushButtonObject::italic, italic);
}

bool pushButtonUnderlineGetter(RuntimeObjectHeader* control, int32_t) { return AsPushButton(control)->underline; }

void pushButtonUnderlineSetter(RuntimeObjectHeader* control, int32_t, bool underline) {
  StoreStyleField<uint8_t>(control, &PushButtonObject::underline, underline);
}

uint8_t PushButtonTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsPushButton(control)->textUnit; }

void PushButtonTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  StoreStyleField(control, &PushButtonObject::textUnit, unit);
}

// The list head lives in the control and not in the pane, so receivers can be added before a pane
// exists. The head's address is passed because adding or removing may change it.
void pbAddActionNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver) {
  ObjectListAdd(&AsPushButton(control)->actionReceivers, receiver);
}

void pbRemoveActionNotificationReceiver(RuntimeObjectHeader* control, RuntimeObjectHeader* receiver) {
  ObjectListRemove(&AsPushButton(control)->actionReceivers, receiver);
}

// Does nothing until the pane exists. The GTK pane answers Push by calling Action on its delegate,
// the same call a real click ends in.
void pushButtonPush(RuntimeObjectHeader* control) {
  if (PushButton* pane = PaneOf(AsPushButton(control))) pane->Push();
}

// Builds the router, then the pane that reports to it, then applies the state that PushButtonNew
// has no parameter for.
void PushButtonCreatePane(RuntimeObjectHeader* control) {
  PushButtonObject* self = AsPushButton(control);
  // On the first call router is null and delete does nothing; on a later call this frees the
  // earlier router before its pointer is overwritten.
  delete self->router;
  self->router = new RuntimeButtonRouter(control);
  const ControlObject& base = self->control;
  // Rect takes its edges in the order top, left, bottom, right.
  const Rect bounds{base.top, base.left, base.bottom, base.right};
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  PushButton* pane =
      PushButtonNew(self->router, style.Style(), base.windowPane, base.tabPanelIndex, bounds, self->caption);
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // A parent control whose own pane has not been made yet is skipped, and the pane keeps the
  // window pane it was created in.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  pane->SetDefault(self->isDefault);
  pane->SetCancel(self->isCancel);
  // The constructor is not told about visibility, so a control marked invisible is hidden here.
  if (!base.visible) pane->BroadcastState(kPaneStateHide);
}

// Frees what the instance owns: the receiver list, both strings and the router. The pointers are
// nulled afterwards so that none is left pointing at released memory.
void PushButtonDestructor(RuntimeObjectHeader* control) {
  PushButtonObject* self = AsPushButton(control);
  ObjectListClear(&self->actionReceivers);
  StringRelease(self->caption);
  StringRelease(self->textFont);
  self->caption = self->textFont = nullptr;
  delete self->router;
  self->router = nullptr;
}

}  // namespace kq
