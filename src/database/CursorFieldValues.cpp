/*
 * Reads the fields of a cursor's current row. ReadColumn picks the source, a pending change before
 * the engine's value, and passes bytes, type and length to a callback that builds the result. Text
 * and picture getters work on those bytes directly, while the number, Boolean, currency and date
 * getters first make a variant and then apply the language's conversion. The engine's bytes may be
 * released once the callback returns, so a callback must not keep the pointer.
 */
#include "database/CursorEngineValue.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseJPEGGTK.h"
#include "database/DatabaseValues.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "lang/VariantConvert.h"

namespace kq {
namespace {

// False at the end, once closed, or when the engine hands out no values.
bool IsReadable(const DatabaseCursorObject* cursor) {
  // The tests run left to right, so the engine's record is known to be there before its
  // columnValue entry is looked at.
  return cursor && cursor->handle && !cursor->eof && cursor->cursor && cursor->cursor->columnValue;
}

// What use makes of the column's value in the current row: the value set
// while editing when there is one, else the engine's; neutral when there is
// nothing to read.
template <typename Use>
auto ReadColumn(DatabaseCursorObject* cursor, int32_t column, Use use) -> decltype(use(nullptr, 0, 0)) {
  // The empty braces become 0, false or nil, by the callback's result type. As this test comes
  // first, pending changes are not read either at the end of the rows or after closing.
  if (!IsReadable(cursor)) return {};
  for (const DatabaseChangeNode* change = cursor->changes; change; change = change->next) {
    if (change->column != column) continue;
    TULOstring value = change->value;
    // Pending values are texts whatever setter made them: an Integer 42 reads back as kDBText with
    // length 2. A nil text stands for NULL, not for an empty text.
    return value ? use(StringBytes(&value), kDBText, StringLength(value)) : use(nullptr, kDBNull, 0);
  }
  return CursorUseEngineValue(cursor, column, use);
}

template <typename Use>
auto ReadField(DatabaseCursorFieldObject* field, Use use) -> decltype(use(nullptr, 0, 0)) {
  // Just the field is tested here; a field without an owner passes a nil cursor on, which
  // IsReadable turns down.
  if (!field) return {};
  return ReadColumn(field->owner, field->column, use);
}

// The caller owns the returned reference and has to release it, as ConvertedValue does.
RuntimeObjectHeader* FieldVariant(DatabaseCursorFieldObject* field) {
  return ReadField(field, [](const void* bytes, uint8_t type, uint32_t length) {
    return DatabaseValueVariant(bytes, type, length);
  });
}

// The Value converted by the language's conversion; neutral when it is nil.
template <typename Result>
Result ConvertedValue(DatabaseCursorFieldObject* field, Result (*convert)(RuntimeObjectHeader*)) {
  RuntimeObjectHeader* value = FieldVariant(field);
  // Without a variant the conversion is not called, and the result is 0, false or nil by its type.
  if (!value) return Result{};
  Result result = convert(value);
  // Released after the conversion, which still reads the variant.
  RuntimeUnlockObject(value);
  return result;
}

}  // namespace

void databaseCursorFieldDestructor(DatabaseCursorFieldObject* field) {
  DatabaseCursorObject* owner = field->owner;
  // Cleared before the unlock, which may free the cursor, so the field never points at a freed
  // one.
  field->owner = nullptr;
  if (owner) RuntimeUnlockObject(&owner->header);
}

TULOstring cursorFieldNameGetter(DatabaseCursorFieldObject* field, int32_t) {
  // Names do not depend on the current row, so IsReadable is not asked here.
  if (!field || !field->owner) return nullptr;
  return CursorColumnName(field->owner, field->column);
}

TULOstring CursorColumnText(DatabaseCursorObject* cursor, int32_t column) {
  return ReadColumn(cursor, column, [](const void* bytes, uint8_t type, uint32_t length) {
    return DatabaseValueText(bytes, type, length);
  });
}

// The text is set to nil first because ReadColumn can return false without running the callback,
// when no row is readable; the caller then still finds a defined value.
bool CursorColumnExactText(DatabaseCursorObject* cursor, int32_t column, TULOstring* text) {
  *text = nullptr;
  return ReadColumn(cursor, column, [text](const void* bytes, uint8_t type, uint32_t length) {
    return DatabaseValueExactText(bytes, type, length, text);
  });
}

TULOstring cursorFieldStringValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  return field ? CursorColumnText(field->owner, field->column) : nullptr;
}

TULOstring cursorFieldNativeValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  DatabaseCursorObject* cursor = field ? field->owner : nullptr;
  // Also covers a nil field, whose cursor is nil, so field->column below is reached with a real
  // field.
  if (!IsReadable(cursor)) return nullptr;
  // Goes straight to the engine and skips pending changes: with "a" in the row and "b" set while
  // editing, StringValue gives "b" and this gives "a". The value's type is ignored, and NULL gives
  // a nil text.
  return CursorUseEngineValue(cursor, field->column, [](const void* bytes, uint8_t, uint32_t length) {
    return bytes ? StringFromBytes(bytes, length, kEncodingASCII) : nullptr;
  });
}

RuntimeObjectHeader* CursorFieldValueGetter(DatabaseCursorFieldObject* field, int32_t) { return FieldVariant(field); }

double cursorFieldDoubleValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  return ConvertedValue(field, &VariantToDouble);
}

int32_t cursorFieldIntegerValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  return ConvertedValue(field, &VariantToInt32);
}

int64_t CursorFieldInt64ValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  return ConvertedValue(field, &VariantToInt64);
}

Currency CursorFieldCurrencyValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  return ConvertedValue(field, &VariantToCurrency);
}

bool CursorFieldBooleanValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  return ConvertedValue(field, &VariantToBoolean);
}

RuntimeObjectHeader* cursorFieldDateValueGetter(DatabaseCursorFieldObject* field, int32_t) {
  return ConvertedValue(field, &VariantToDate);
}

// Returns nil without looking at the field or its cursor.
RuntimeObjectHeader* cursorFieldMactPictGetter(DatabaseCursorFieldObject*, int32_t) { return nullptr; }

// Only texts and raw bytes can hold a JPEG.
RuntimeObjectHeader* cursorFieldJPEGGetter(DatabaseCursorFieldObject* field, int32_t) {
  return ReadField(field, [](const void* bytes, uint8_t type, uint32_t length) -> RuntimeObjectHeader* {
    // Pending values arrive as kDBText, so a picture set while editing can be read back before it
    // is stored. Numbers, dates and NULL give nil without a decoding attempt.
    const bool bytesType = type == kDBText || type == kDBBlob || type == kDBBytes15 || type == kDBBytes16;
    return bytesType ? DatabasePictureOfJPEG(bytes, length) : nullptr;
  });
}

TULOstring databaseCursorFieldGetString(DatabaseCursorFieldObject* field) {
  return cursorFieldStringValueGetter(field, 0);
}

// The conversion calls below share the property getters, so both ways of reading a field agree.
// The 0 fills a parameter that the getters ignore.
RuntimeObjectHeader* CursorFieldConvertToDate(DatabaseCursorFieldObject* field) {
  return cursorFieldDateValueGetter(field, 0);
}

TULOstring CursorFieldConvertToString(DatabaseCursorFieldObject* field) {
  return cursorFieldStringValueGetter(field, 0);
}

int32_t CursorFieldConvertToInteger(DatabaseCursorFieldObject* field) {
  return cursorFieldIntegerValueGetter(field, 0);
}

int64_t CursorFieldConvertToInt64(DatabaseCursorFieldObject* field) { return CursorFieldInt64ValueGetter(field, 0); }

double CursorFieldConvertToDouble(DatabaseCursorFieldObject* field) { return cursorFieldDoubleValueGetter(field, 0); }

bool CursorFieldConvertToBoolean(DatabaseCursorFieldObject* field) {
  return CursorFieldBooleanValueGetter(field, 0);
}

}  // namespace kq
