// The EditField's own properties that keep a field and tell the pane.
#include "lang/StringFunctions.h"
#include "text/EditField.h"

namespace kq {
namespace {

// Without a pane the limit is applied to the kept text at once, as an open
// single-line field applies it, so that a Text set before LimitText is not
// cut when the window opens, out of the order the application set them.
void CutKeptTextToLimit(EditFieldObject* self) {
  if (self->multiLine || self->limitText <= 0 || StringDBCSLen(self->text) <= self->limitText) return;
  TULOstring cut = StringDBCSLeft(self->text, self->limitText);
  StringAssign(&self->text, &cut);
  StringRelease(cut);
}

}  // namespace

// While a Format is displayed the pane shows the formatted value; the text
// the user typed is kept in the field.
TULOstring editTextGetter(RuntimeObjectHeader* control, int32_t) {
  EditControl* pane = EditPaneOf(control);
  if (pane && !EditShowsFormatted(control, pane)) return pane->GetTextUTF8();
  return StringShare(AsEditField(control)->text);
}

void editTextSetter(RuntimeObjectHeader* control, int32_t, TULOstring text) {
  StringAssign(&AsEditField(control)->text, &text);
  if (EditControl* pane = EditPaneOf(control)) {
    pane->SetText(text);
  } else {
    CutKeptTextToLimit(AsEditField(control));
  }
}

void editSetString(RuntimeObjectHeader* control, TULOstring text) {
  if (EditControl* pane = EditPaneOf(control)) pane->SetText(text);
  StringAssign(&AsEditField(control)->text, &text);
}

void editReadOnlySetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  AsEditField(control)->readOnly = uint8_t(value);
  if (EditControl* pane = EditPaneOf(control)) pane->SetReadOnly(uint8_t(value) != 0);
}

void editLimitTextSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  AsEditField(control)->limitText = value;
  if (EditControl* pane = EditPaneOf(control)) {
    pane->SetLimitText(value);
  } else {
    CutKeptTextToLimit(AsEditField(control));
  }
}

int32_t editPasswordGetter(RuntimeObjectHeader* control, int32_t) { return AsEditField(control)->password; }

void editPasswordSetter(RuntimeObjectHeader* control, int32_t, int32_t value) {
  AsEditField(control)->password = uint8_t(value);
  if (EditControl* pane = EditPaneOf(control)) pane->SetPassword(uint8_t(value) != 0);
}

void EditAlignmentSetter(RuntimeObjectHeader* control, int32_t, int32_t alignment) {
  AsEditField(control)->alignment = alignment;
  if (EditControl* pane = EditPaneOf(control)) pane->SetAlignment(alignment);
}

void editBackColorSetter(RuntimeObjectHeader* control, int32_t, uint32_t color) {
  AsEditField(control)->backColor = color;
  if (EditControl* pane = EditPaneOf(control)) pane->SetBackColor(EditColorToRgb16(color));
}

void editTextColorSetter(RuntimeObjectHeader* control, int32_t, uint32_t color) {
  AsEditField(control)->textColor = color;
  if (EditControl* pane = EditPaneOf(control)) pane->SetTextColor(EditColorToRgb16(color));
}

TULOstring EditDataSourceGetter(RuntimeObjectHeader* control, int32_t) {
  return StringAddRef(&AsEditField(control)->dataSource);
}

// A new source or field replaces the binding: the old one goes first, so that
// the DataControl never holds a binding to a name the field no longer has.
void EditDataSourceSetter(RuntimeObjectHeader* control, int32_t, TULOstring source) {
  StringAssign(&AsEditField(control)->dataSource, &source);
  EditControl* pane = EditPaneOf(control);
  if (!pane) return;
  pane->Unbind();
  pane->SetDataSourceName(source);
  pane->Bind();
}

void EditDataFieldSetter(RuntimeObjectHeader* control, int32_t, TULOstring field) {
  StringAssign(&AsEditField(control)->dataField, &field);
  EditControl* pane = EditPaneOf(control);
  if (!pane) return;
  pane->Unbind();
  pane->Bind();
}

void EditMaskSetter(RuntimeObjectHeader* control, int32_t, TULOstring mask) {
  EditFieldObject* self = AsEditField(control);
  StringAssign(&self->mask, &mask);
  EditControl* pane = EditPaneOf(control);
  if (pane && self->router) self->router->ProcessEdit(pane, 0, 0, pane->SelStart(), nullptr, false);
}

}  // namespace kq
