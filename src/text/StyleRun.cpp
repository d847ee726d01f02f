/*
 * Manages style runs whose font name and text sit in a separately allocated record, while the
 * flags, colour and size sit in the object itself. The initializer or the constructor makes the
 * record, the accessors share out or replace its strings, and the destructor releases them with
 * it. Copying and comparing read the font through a borrowed view that gives nil when there is no
 * record.
 */
#include "text/StyleRun.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "text/StyledTextSource.h"

namespace kq {
namespace {

StyleRunObject* AsRun(RuntimeObjectHeader* self) { return reinterpret_cast<StyleRunObject*>(self); }

// The record of a checked run, or nil.
StyleRunText* RecordOf(RuntimeObjectHeader* self, int line) {
  if (!self) {
    ReportFailure(kStyledTextSource, line, "srd");
    return nullptr;
  }
  return AsRun(self)->record;
}

void MakeRecordOnce(StyleRunObject* run) {
  // The initializer and the constructor both come here; whichever runs second keeps the existing
  // record instead of leaking it. Both strings start as nil, so the first assignment has no old
  // value to release.
  if (!run->record) run->record = new StyleRunText{nullptr, nullptr};
}

}  // namespace

void StyleRunInitializer(RuntimeObjectHeader* self) {
  if (self) MakeRecordOnce(AsRun(self));
}

void StyleRunKQConstructor(RuntimeObjectHeader* self, TULOstring text) {
  if (!self) {
    ReportFailure(kStyledTextSource, __LINE__, "srd");
    return;
  }
  MakeRecordOnce(AsRun(self));
  StyleRunSetText(self, text);
}

// Also the class's finalizer; a second call finds no record and does nothing.
void StyleRunKQDestructor(RuntimeObjectHeader* self) {
  StyleRunText* record = RecordOf(self, __LINE__);
  if (!record) return;
  StringRelease(record->font);
  StringRelease(record->text);
  delete record;
  // The cleared pointer is what later calls test: getters then return nil, setters drop their
  // value, and a second destruction releases nothing twice.
  AsRun(self)->record = nullptr;
}

TULOstring StyleRunGetFont(RuntimeObjectHeader* self) {
  StyleRunText* record = RecordOf(self, __LINE__);
  return record ? StringShare(record->font) : nullptr;
}

void StyleRunSetFont(RuntimeObjectHeader* self, TULOstring font) {
  if (StyleRunText* record = RecordOf(self, __LINE__)) StringAssign(&record->font, &font);
}

TULOstring StyleRunGetText(RuntimeObjectHeader* self) {
  StyleRunText* record = RecordOf(self, __LINE__);
  return record ? StringShare(record->text) : nullptr;
}

void StyleRunSetText(RuntimeObjectHeader* self, TULOstring text) {
  if (StyleRunText* record = RecordOf(self, __LINE__)) StringAssign(&record->text, &text);
}

StyleRunObject* NewStyleRun() {
  return AsRun(ObjectDefinitionNewInstance(StyleRunClassDefinition()));
}

StyleRunObject* StyleRunCopyWithText(const StyleRunObject* source, TULOstring text) {
  StyleRunObject* copy = NewStyleRun();
  if (!copy) return nullptr;
  copy->bold = source->bold;
  copy->italic = source->italic;
  copy->underline = source->underline;
  copy->textColor = source->textColor;
  copy->size = source->size;
  // The strings go through the setters into the copy's own record. Copying the record pointer
  // instead would have both runs delete the same record.
  StyleRunSetFont(&copy->header, StyleRunFont(source));
  StyleRunSetText(&copy->header, text);
  return copy;
}

TULOstring StyleRunFont(const StyleRunObject* run) { return run->record ? run->record->font : nullptr; }

TULOstring StyleRunTextOf(const StyleRunObject* run) { return run->record ? run->record->text : nullptr; }

bool StyleRunsLookAlike(const StyleRunObject* a, const StyleRunObject* b) {
  // Flags compare as zero or non-zero, so bytes 1 and 255 both count as bold. The runs' texts play
  // no part.
  return (a->bold != 0) == (b->bold != 0) && (a->italic != 0) == (b->italic != 0) &&
         (a->underline != 0) == (b->underline != 0) && a->size == b->size && a->textColor == b->textColor &&
         StringCompareNoCase(StyleRunFont(a), StyleRunFont(b)) == 0;
}

}  // namespace kq
