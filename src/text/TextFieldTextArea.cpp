// TextField and TextArea: control classes over the EditField's instance and
// pane, whose functions compiled code reaches by export name.
#include "controls/ControlTextStyle.h"
#include "files/FolderItem.h"
#include "files/FolderItemImp.h"
#include "text/EditField.h"

namespace kq {

// Always a single-line pane, whatever MultiLine, Styled and the scroll-bar
// fields say; the router already receives the pane's focus reports.
void TextFieldCreatePane(RuntimeObjectHeader* control) {
  // The line order matters: the pane is attached before the styled text is given up, and set up
  // last.
  EditFieldObject* self = AsEditField(control);
  RuntimeEditRouter* router = EditNewRouter(control);
  const ControlObject& base = self->control;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  EditControl* pane = EditControlCreateSingleLine(router, base.windowPane, base.tabPanelIndex,
                                                  Rect{base.top, base.left, base.bottom, base.right}, self->border,
                                                  style.Style());
  EditAttachPane(control, pane);
  // The control gives up its styled text here; the field is cleared at once so that nothing later
  // follows the old pointer.
  RuntimeUnlockObject(StyledTextHeader(self->styledText));
  self->styledText = nullptr;
  EditPaneSetUp(control, pane, self->cueText);
}

TULOstring TextFieldCueTextGetter(RuntimeObjectHeader* control, int32_t) {
  return StringAddRef(&AsEditField(control)->cueText);
}

void TextFieldCueTextSetter(RuntimeObjectHeader* control, int32_t, TULOstring text) {
  // The text is kept in the field even when there is no pane yet, because creating the pane reads
  // it from there.
  StringAssign(&AsEditField(control)->cueText, &text);
  if (EditControl* pane = EditPaneOf(control)) pane->SetCueText(text);
}

void TextAreaCreatePane(RuntimeObjectHeader* control) {
  EditCreatePane(control);
  // A value set before the pane existed was only stored, so it is applied now.
  if (EditControl* pane = EditPaneOf(control)) pane->SetHideSelection(AsEditField(control)->hideSelection != 0);
}

void TextAreaHideSelectionSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  // Field and pane both take the low byte only, so they agree: 256 counts as false in both, 257 as
  // true.
  AsEditField(control)->hideSelection = uint8_t(value);
  if (EditControl* pane = EditPaneOf(control)) pane->SetHideSelection(uint8_t(value) != 0);
}

bool TextAreaOpenFile(RuntimeObjectHeader* control, RuntimeObjectHeader* item) {
  EditControl* pane = EditPaneOf(control);
  FolderItemImp* imp = item ? FolderItemGetImp(item) : nullptr;
  // The order of the tests guards the call: Exists is reached only with a non-null imp.
  if (!pane || !imp || !imp->Exists()) return false;
  return pane->OpenFile(imp);
}

bool TextAreaSaveFile(RuntimeObjectHeader* control, RuntimeObjectHeader* item, int32_t flag) {
  EditControl* pane = EditPaneOf(control);
  FolderItemImp* imp = item ? FolderItemGetImp(item) : nullptr;
  // Unlike opening, saving does not ask whether the file exists, so a new file can be the target.
  if (!pane || !imp) return false;
  return pane->SaveFile(imp, uint8_t(flag) != 0);
}

}  // namespace kq
