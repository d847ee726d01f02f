// The ListBox's text style: kept in the instance, which the pane's rows and
// headings follow once the pane exists.
#include "controls/ControlTextStyle.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "listbox/ListboxAccess.h"
#include "listbox/ListboxAccessors.h"

namespace kq {
namespace {

// Hands the whole style to the pane and redraws every cell.
void ForwardStyle(ListboxObject* self) {
  // Without a pane there is nothing to do, and nothing is lost: the values stay in the instance.
  RuntimeListbox* pane = ListboxPaneOf(&self->control.header);
  if (!pane) return;
  // The style is rebuilt from all six fields each time, so a setter stores only its own field, but
  // must do so before this runs.
  const ControlTextStyle style(self->textFont, self->textSize, self->bold, self->italic, self->underline,
                               self->textUnit);
  pane->ApplyTextStyle(style.Style());
  pane->RedrawCells(-1, -1);
}

}  // namespace

TULOstring listTextFontGetter(RuntimeObjectHeader* list, int32_t) { return StringShare(AsListbox(list)->textFont); }

void listTextFontSetter(RuntimeObjectHeader* list, int32_t, TULOstring font) {
  // This setter takes the address of a field in the instance itself, so it tests the list first;
  // the others pass the list to StoreStyleField.
  if (!list) {
    ReportFailure(kListboxAccessorsSource, 325, "data");
    return;
  }
  // The font must be stored before ForwardStyle, which reads it back from the instance.
  StringAssign(&AsListbox(list)->textFont, &font);
  ForwardStyle(AsListbox(list));
}

float listTextSizeGetter(RuntimeObjectHeader* list, int32_t) { return AsListbox(list)->textSize; }

void listTextSizeSetter(RuntimeObjectHeader* list, int32_t, float size) {
  // The member pointer picks the field to store, and ForwardStyle goes along as the step that
  // brings the pane up to date.
  StoreStyleField(list, &ListboxObject::textSize, size, &ForwardStyle);
}

bool listBoldGetter(RuntimeObjectHeader* list, int32_t) { return AsListbox(list)->bold != 0; }

void listBoldSetter(RuntimeObjectHeader* list, int32_t, bool bold) {
  // The flag is kept as a byte, hence the cast here and the test against 0 in the getter.
  StoreStyleField(list, &ListboxObject::bold, static_cast<uint8_t>(bold), &ForwardStyle);
}

bool listItalicGetter(RuntimeObjectHeader* list, int32_t) { return AsListbox(list)->italic != 0; }

void listItalicSetter(RuntimeObjectHeader* list, int32_t, bool italic) {
  StoreStyleField(list, &ListboxObject::italic, static_cast<uint8_t>(italic), &ForwardStyle);
}

bool listUnderlineGetter(RuntimeObjectHeader* list, int32_t) { return AsListbox(list)->underline != 0; }

void listUnderlineSetter(RuntimeObjectHeader* list, int32_t, bool underline) {
  StoreStyleField(list, &ListboxObject::underline, static_cast<uint8_t>(underline), &ForwardStyle);
}

uint8_t ListTextUnitGetter(RuntimeObjectHeader* list, int32_t) { return AsListbox(list)->textUnit; }

void ListTextUnitSetter(RuntimeObjectHeader* list, int32_t, uint8_t unit) {
  StoreStyleField(list, &ListboxObject::textUnit, unit, &ForwardStyle);
}

}  // namespace kq
