// The static text's exported accessors and its pane creation.
#include <cmath>

#include "controls/StaticText.h"
#include "kernel/objects/FieldAccessors.h"

namespace kq {
namespace {

// Null until StaticTextCreatePane has run, so each caller tests the result. The cast relies on the
// control's pane always being a StaticText.
StaticText* PaneOf(RuntimeObjectHeader* control) { return static_cast<StaticText*>(AsControlObject(control)->pane); }

// Font, size, unit and the three style flags go to the pane together, so a setter that changes one
// of them ends here after storing it.
void ForwardStyle(RuntimeObjectHeader* control) {
  if (StaticText* pane = PaneOf(control)) pane->SetTextStyle(AsStaticText(control)->style);
}

}  // namespace

void staticCaptionSetter(RuntimeObjectHeader* control, int32_t, TULOstring text) {
  // The control is updated first, and this alone is enough while there is no pane, because
  // StaticTextCreatePane reads the field later.
  StringAssign(&AsStaticText(control)->text, &text);
  if (StaticText* pane = PaneOf(control)) pane->SetText(text);
}

// The setString method goes through the property setter, so both ways keep the control and the
// pane in step.
void StaticTextSetString(RuntimeObjectHeader* control, TULOstring text) { staticCaptionSetter(control, 0, text); }

void staticTextAlignSetter(RuntimeObjectHeader* control, int32_t, int32_t align) {
  // Only the low 16 bits are kept, and the pane gets the same narrowed value.
  AsStaticText(control)->textAlign = static_cast<int16_t>(align);
  if (StaticText* pane = PaneOf(control)) pane->SetAlignment(static_cast<int16_t>(align));
}

void staticTextColorSetter(RuntimeObjectHeader* control, int32_t, uint32_t color) {
  AsStaticText(control)->textColor = color;
  if (StaticText* pane = PaneOf(control)) pane->SetTextColor(color);
}

void staticTextFontSetter(RuntimeObjectHeader* control, int32_t, TULOstring font) {
  StringAssign(&AsStaticText(control)->style.fontName, &font);
  ForwardStyle(control);
}

int32_t StaticTextSizeGetter(RuntimeObjectHeader* control, int32_t) {
  return static_cast<int32_t>(AsStaticText(control)->style.size);
}

// Sizes below 1 ask for the default size.
void staticTextSizeSetter(RuntimeObjectHeader* control, int32_t, int32_t size) {
  const float points = static_cast<float>(size);
  // Sizes of 0 and -5 both become 0, 12 stays 12, and 5000 is cut to 1000.
  AsStaticText(control)->style.size = points < 1 ? 0.0f : std::fmin(points, kMaxControlTextSize);
  ForwardStyle(control);
}

void staticAttributeSetter(RuntimeObjectHeader* control, int32_t offset, int32_t value) {
  // The offset comes from the property entry and picks Bold, Italic or Underline, so one setter
  // serves all three. An offset outside the style would be written, but the pane would not learn
  // of the change.
  boolSetter(control, static_cast<uint32_t>(offset), value);
  ForwardStyle(control);
}

uint8_t StaticTextUnitGetter(RuntimeObjectHeader* control, int32_t) { return AsStaticText(control)->style.unit; }

void StaticTextUnitSetter(RuntimeObjectHeader* control, int32_t, uint8_t unit) {
  AsStaticText(control)->style.unit = unit;
  ForwardStyle(control);
}

void StaticTextMultilineSetter(RuntimeObjectHeader* control, int32_t, bool multiLine) {
  AsStaticText(control)->multiLine = multiLine;
  if (StaticText* pane = PaneOf(control)) pane->SetMultiline(multiLine);
}

TULOstring StaticTextDataSourceGetter(RuntimeObjectHeader* control, int32_t) {
  // The added reference belongs to the caller and keeps the string valid even if the property is
  // assigned again.
  return StringAddRef(&AsStaticText(control)->dataSource);
}

void StaticTextDataSourceSetter(RuntimeObjectHeader* control, int32_t, TULOstring source) {
  StringAssign(&AsStaticText(control)->dataSource, &source);
  StaticText* pane = PaneOf(control);
  if (!pane) return;
  // The pane is unbound while the binding still has its old name. Renaming it first would leave
  // Unbind looking at the new source.
  pane->Unbind();
  DataSourceBindingSetName(&pane->mBinding, source);
  pane->Bind();
}

void StaticTextDataFieldSetter(RuntimeObjectHeader* control, int32_t, TULOstring field) {
  StringAssign(&AsStaticText(control)->dataField, &field);
  // The source is unchanged, so there is no Unbind or rename; the new field name is already stored
  // when Bind runs.
  if (StaticText* pane = PaneOf(control)) pane->Bind();
}

// Creates the pane, links it with the control, copies the stored values into it and binds it last.
// A property set before this point takes effect only through these copies.
void StaticTextCreatePane(RuntimeObjectHeader* control) {
  StaticTextObject* self = AsStaticText(control);
  const ControlObject& base = self->control;
  StaticText* pane = NewStaticTextGeneric(base.windowPane, base.tabPanelIndex,
                                          Rect{base.top, base.left, base.bottom, base.right});
  self->control.pane = pane;
  RuntimeObjectHeader* parent = base.parentControl;
  // The new pane starts under the window's pane and moves under the parent control's pane only if
  // that one already exists.
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  pane->mOwner = control;
  pane->SetText(self->text);
  pane->SetAlignment(self->textAlign);
  pane->SetTextColor(self->textColor);
  pane->SetTextStyle(self->style);
  // Only the value 1 counts as true, which is what the setter stores for a true bool.
  pane->SetMultiline(self->multiLine == 1);
  // Owner and source name must both be set before Bind, which has only the binding to work from.
  pane->mBinding.owner = control;
  DataSourceBindingSetName(&pane->mBinding, self->dataSource);
  pane->Bind();
}

void StaticTextDestructor(RuntimeObjectHeader* control) {
  StaticTextObject* self = AsStaticText(control);
  // Covers each string the control holds, so a string field added to StaticTextObject needs a
  // place in this list. Nulling the field leaves no pointer to a released string.
  for (TULOstring* field : {&self->text, &self->style.fontName, &self->dataSource, &self->dataField}) {
    StringRelease(*field);
    *field = nullptr;
  }
}

}  // namespace kq
