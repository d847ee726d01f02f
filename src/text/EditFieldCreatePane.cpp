// EditField's pane: made from the control's fields by the CreatePane hook,
// and the destructor that lets go of what the control holds.
#include "controls/ControlTextStyle.h"
#include "text/EditField.h"
#include "ui/Pane.h"

namespace kq {
namespace {

using Factory = EditControl* (*)(EditControlDelegate*, SubPane*, int32_t, const Rect&, bool, const TextStyle&,
                                 bool, bool);

// Chooses one of four creation functions from multiLine and styled. The router must already be in
// place, because it is passed to the pane as its delegate.
EditControl* NewPane(EditFieldObject* self, const TextStyle& style) {
  const ControlObject& base = self->control;
  const Rect bounds{base.top, base.left, base.bottom, base.right};
  if (self->multiLine) {
    // The suffix 2 marks the unstyled variant here but the styled one for single-line fields
    // below, so the two choices must not be made to look alike.
    const Factory factory = self->styled ? EditControlCreateMultiline : EditControlCreateMultiline2;
    return factory(self->router, base.windowPane, base.tabPanelIndex, bounds, self->border, style,
                   self->scrollBarVertical, self->scrollBarHorizontal);
  }
  auto singleLine = self->styled ? EditControlCreateSingleLine2 : EditControlCreateSingleLine;
  return singleLine(self->router, base.windowPane, base.tabPanelIndex, bounds, self->border, style);
}

// Lets a pane find the StyledText object through its owner, which EditPaneSetUp stores in mOwner.
StyledTextObject* OwnerStyledText(RuntimeObjectHeader* owner) { return AsEditField(owner)->styledText; }

}  // namespace

// Replaces any router left from an earlier pane; deleting a null pointer does nothing. Call it
// before creating the pane, which is given the new pointer.
RuntimeEditRouter* EditNewRouter(RuntimeObjectHeader* control) {
  EditFieldObject* self = AsEditField(control);
  delete self->router;
  self->router = new RuntimeEditRouter(control);
  return self->router;
}

void EditAttachPane(RuntimeObjectHeader* control, EditControl* pane) {
  ControlObject& base = AsEditField(control)->control;
  base.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // A parent whose own pane does not exist yet is skipped, and the new pane gets no parent here.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
}

StyledTextObject* EditNewStyledText(EditControl* pane) {
  auto* styled = reinterpret_cast<StyledTextObject*>(
      RuntimeNewObject(ObjectDefinitionConvert(StyledTextClassDefinition())));
  StyledTextClassFinalizer(&styled->header);
  styled->delegate = pane;
  // The StyledText only refers to the pane. RuntimeEditDestructor tests this flag to decide
  // whether the reference must be cleared.
  styled->ownsDelegate = 0;
  return styled;
}

// Everything after the pane exists, in the order the three classes share:
// the initial text fires neither TextChange nor SelChange.
void EditPaneSetUp(RuntimeObjectHeader* control, EditControl* pane, TULOstring cueText) {
  EditFieldObject* self = AsEditField(control);
  EditControlSetStyledTextLookup(&OwnerStyledText);
  pane->mOwner = control;
  pane->SetAlignment(self->alignment);
  pane->SetReadOnly(self->readOnly != 0);
  pane->SetBackColor(EditColorToRgb16(self->backColor));
  pane->SetTextColor(EditColorToRgb16(self->textColor));
  pane->mUseFocusRing = self->useFocusRing;
  // Both guards stay up while cue text, text and limit are set, and drop again before the
  // remaining settings.
  self->textChangeGuard = self->selChangeGuard = 1;
  if (StringLength(cueText)) pane->SetCueText(cueText);
  pane->SetText(self->text);
  pane->SetLimitText(self->limitText);
  self->textChangeGuard = self->selChangeGuard = 0;
  pane->SetPassword(self->password != 0);
  pane->SetAcceptTabs(self->acceptTabs != 0);
  // Only the disabled and hidden states are sent, so an enabled, visible control needs no
  // broadcast.
  if (!self->control.enabled) pane->BroadcastState(kPaneStateDisable);
  if (!self->control.visible) pane->BroadcastState(kPaneStateHide);
  pane->SetDataSourceName(self->dataSource);
  pane->Unbind();
  pane->Bind();
}

// The order matters: the router goes into the new pane, the StyledText needs that pane as its
// delegate, and formatting comes last because it works on a pane that already has its text.
void EditCreatePane(RuntimeObjectHeader* control) {
  EditFieldObject* self = AsEditField(control);
  EditNewRouter(control);
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  EditControl* pane = NewPane(self, style.Style());
  EditAttachPane(control, pane);
  if (self->styled) {
    // Drops the control's hold on the previous StyledText before the pointer is overwritten.
    RuntimeUnlockObject(StyledTextHeader(self->styledText));
    self->styledText = EditNewStyledText(pane);
  }
  EditPaneSetUp(control, pane, nullptr);
  EditShowFormatted(control, pane);
}

void RuntimeEditDestructor(RuntimeObjectHeader* control) {
  EditFieldObject* self = AsEditField(control);
  for (TULOstring* field : {&self->text, &self->textFont, &self->dataSource, &self->dataField, &self->cueText,
                            &self->format, &self->formattedText, &self->mask}) {
    StringRelease(*field);
    *field = nullptr;
  }
  if (self->styledText) {
    // A program may still hold the StyledText after the control is gone, so its reference to a
    // pane it does not own is cleared before the control's lock is dropped.
    if (!self->styledText->ownsDelegate) self->styledText->delegate = nullptr;
    RuntimeUnlockObject(StyledTextHeader(self->styledText));
    self->styledText = nullptr;
  }
  RuntimeUnlockObject(self->dataNotifier);
  self->dataNotifier = nullptr;
  delete self->router;
  self->router = nullptr;
}

}  // namespace kq
