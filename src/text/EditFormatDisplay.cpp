// A Format shows the value formatted while the field does not have the focus
// and the raw text while it has it. The raw text waits in the Text field.
#include "lang/NumberText.h"
#include "text/EditField.h"
#include "ui/PaneSlots.h"

namespace kq {
namespace {

bool Formats(const EditFieldObject* self) { return StringLength(self->format) != 0; }

// Sets the pane's text without the router seeing a change.
void SetQuietly(EditFieldObject* self, EditControl* pane, TULOstring text) {
  const uint8_t was = self->textChangeGuard;
  self->textChangeGuard = 1;
  pane->SetText(text);
  self->textChangeGuard = was;
}

}  // namespace

bool EditShowsFormatted(RuntimeObjectHeader* control, EditControl* pane) {
  return Formats(AsEditField(control)) && GetFocusPane() != pane;
}

void EditShowFormatted(RuntimeObjectHeader* control, EditControl* pane) {
  EditFieldObject* self = AsEditField(control);
  if (!EditShowsFormatted(control, pane)) return;
  self->savedSelStart = pane->SelStart();
  self->savedSelEnd = pane->SelEnd();
  TULOstring raw = pane->GetTextUTF8();
  TULOstring formatted = StringFormat(StringVal(raw), self->format);
  StringRelease(self->formattedText);
  self->formattedText = formatted;
  SetQuietly(self, pane, formatted);
  StringRelease(self->text);
  self->text = raw;
}

void EditShowRaw(RuntimeObjectHeader* control, EditControl* pane) {
  EditFieldObject* self = AsEditField(control);
  if (!Formats(self)) return;
  SetQuietly(self, pane, self->text);
  pane->SetSelection(self->savedSelStart, self->savedSelEnd);
}

}  // namespace kq
