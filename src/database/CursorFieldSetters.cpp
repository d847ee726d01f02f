/*
 * Keeps values assigned to a cursor's fields as pending changes while the cursor is being edited.
 * The typed setters turn their value into a text and pass it to SetPending, which owns that
 * reference from then on. The texts stay in the cursor's change list, one node per column set
 * here. Outside editing a value is dropped without an error.
 */
#include "database/DatabaseCursorField.h"
#include "database/DatabaseJPEGGTK.h"
#include "database/DatabaseValueTexts.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/ValueStrings.h"
#include "lang/NumberText.h"

namespace kq {
namespace {

// Takes over the text's reference. Replaces the column's pending value, or
// puts a new one at the head of the cursor's list; nothing unless editing.
void SetPending(DatabaseCursorFieldObject* field, TULOstring value) {
  DatabaseCursorObject* cursor = field ? field->owner : nullptr;
  if (!cursor || !cursor->editing) {
    // The reference was handed over, so it has to be released here too or the text would leak.
    RuntimeUnlockString(value);
    return;
  }
  for (DatabaseChangeNode* change = cursor->changes; change; change = change->next) {
    // A column set twice keeps its one node: the first text is released and the second takes its
    // place.
    if (change->column != field->column) continue;
    RuntimeUnlockString(change->value);
    change->value = value;
    return;
  }
  cursor->changes = new DatabaseChangeNode{cursor->changes, field->column, value};
}

}  // namespace

void cursorFieldStringValueSetter(DatabaseCursorFieldObject* field, int32_t, TULOstring value) {
  // SetPending takes over a reference, so one is added here and the caller's own is left alone.
  SetPending(field, RuntimeLockString(value));
}

void databaseCursorFieldSetString(DatabaseCursorFieldObject* field, TULOstring value) {
  cursorFieldStringValueSetter(field, 0, value);
}

void cursorFieldDoubleValueSetter(DatabaseCursorFieldObject* field, int32_t, double value) {
  SetPending(field, DoubleValueText(value));
}

void cursorFieldIntegerValueSetter(DatabaseCursorFieldObject* field, int32_t, int32_t value) {
  SetPending(field, Int32ToString(value));
}

void CursorFieldInt64ValueSetter(DatabaseCursorFieldObject* field, int32_t, int64_t value) {
  SetPending(field, Int64ToString(value));
}

void CursorFieldCurrencyValueSetter(DatabaseCursorFieldObject* field, int32_t, Currency value) {
  SetPending(field, StringStrCurrency(value));
}

void cursorFieldDateValueSetter(DatabaseCursorFieldObject* field, int32_t, RuntimeObjectHeader* date) {
  // A nil date leaves the column as it was, with any earlier pending value; it does not store
  // NULL.
  if (date) SetPending(field, DateValueText(date));
}

// Assignments are accepted and have no effect; the getter of the same property returns nil.
void cursorFieldMactPictSetter(DatabaseCursorFieldObject*, int32_t, RuntimeObjectHeader*) {}

// A nil picture, or one without pixels, is stored as NULL.
void cursorFieldJPEGSetter(DatabaseCursorFieldObject* field, int32_t, RuntimeObjectHeader* picture) {
  SetPending(field, DatabaseJPEGOfPicture(picture));
}

void CursorFieldBooleanValueSetter(DatabaseCursorFieldObject* field, int32_t, bool value) {
  SetPending(field, BooleanValueText(value));
}

void CursorFieldValueSetter(DatabaseCursorFieldObject* field, int32_t, RuntimeObjectHeader* value) {
  SetPending(field, VariantValueText(value));
}

}  // namespace kq
