// The field accessors of the control framework's set for edit fields: plain
// fields, and the text style that goes to the pane as a whole.
#include "controls/ControlTextStyle.h"
#include "text/EditField.h"

namespace kq {
namespace {

// Rebuilds the complete style from the object's fields, since the pane takes it as one value: a
// change of bold alone also sends the font, size, italic, underline and unit again. A setter must
// therefore store its field before this runs.
void ForwardTextStyle(EditFieldObject* self) {
  EditControl* pane = EditPaneOf(&self->control.header);
  // With no pane there is nothing to update, and the new value simply stays in its field.
  if (!pane) return;
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  pane->SetTextStyle(style.Style());
}

}  // namespace

int32_t editBorderGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->border; }
void editBorderSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  // The value is cut to its low byte, so 256 is stored as 0. Nothing is sent to the pane from
  // here.
  AsEditField(control)->border = uint8_t(value);
}
int32_t editMultiLineGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->multiLine; }
void editMultiLineSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  AsEditField(control)->multiLine = uint8_t(value);
}
int32_t editScrollBarGetter(RuntimeObjectHeader* control, int32_t) {
  return AsEditField(control)->scrollBarVertical;
}
void editScrollBarSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  AsEditField(control)->scrollBarVertical = uint8_t(value);
}
int32_t editReadOnlyGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->readOnly; }
int32_t editLimitTextGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->limitText; }

TULOstring editTextFontGetter(RuntimeObjectHeader* control, int32_t) {
  // The null test comes first because the second test reads through control. An empty font also
  // answers null, so the caller cannot tell the two cases apart.
  if (!control || StringLength(AsEditField(control)->textFont) == 0) return nullptr;
  return StringAddRef(&AsEditField(control)->textFont);
}
void editTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  EditFieldObject* self = AsEditField(control);
  // The assignment has to come first, because ForwardTextStyle reads textFont back from the
  // object.
  StringAssign(&self->textFont, &font);
  ForwardTextStyle(self);
}
float editTextSizeGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->textSize; }
void editTextSizeSetter(RuntimeObjectHeader* control, int32_t, float size) {
  // The helper is told which member to write and gets ForwardTextStyle as the function that passes
  // the style on.
  StoreStyleField<EditFieldObject, float>(control, &EditFieldObject::textSize, size, ForwardTextStyle);
}
int32_t editBoldGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->bold; }
void editBoldSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  StoreStyleField<EditFieldObject, uint8_t>(control, &EditFieldObject::bold, uint8_t(value), ForwardTextStyle);
}
int32_t editItalicGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->italic; }
void editItalicSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  StoreStyleField<EditFieldObject, uint8_t>(control, &EditFieldObject::italic, uint8_t(value), ForwardTextStyle);
}
int32_t editUnderlineGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->underline; }
void editUnderlineSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  StoreStyleField<EditFieldObject, uint8_t>(control, &EditFieldObject::underline, uint8_t(value),
                                            ForwardTextStyle);
}
uint8_t EditTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->textUnit; }
void EditTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  // The unit goes out in the same style as textSize, whose stored number is not converted when the
  // unit changes.
  StoreStyleField<EditFieldObject, uint8_t>(control, &EditFieldObject::textUnit, unit, ForwardTextStyle);
}

}  // namespace kq
