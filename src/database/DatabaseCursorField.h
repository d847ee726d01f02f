// DatabaseCursorField (and DatabaseField): one column of a cursor's current
// row, read through the engine or from the values set while editing.
#pragma once

#include <cstdint>

#include "database/DatabaseObjects.h"
#include "lang/Numeric.h"

namespace kq {

// Exported. Getters and setters take the property's parameter word, unused.
void databaseCursorFieldDestructor(DatabaseCursorFieldObject* field);
// A field names its cursor and a column counted from 0, both set by NewField, but no row. One kept
// across a move therefore reads the new current row.
TULOstring cursorFieldNameGetter(DatabaseCursorFieldObject* field, int32_t parameter);
TULOstring cursorFieldStringValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
// A double holds whole numbers exactly up to 9007199254740992, so a larger kDBInt64 value, such as
// 9007199254740993, can come back rounded.
double cursorFieldDoubleValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
// The result has 32 bits: a value above 2147483647 does not fit and needs the 64-bit getter below.
int32_t cursorFieldIntegerValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
int64_t CursorFieldInt64ValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
Currency CursorFieldCurrencyValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
TULOstring cursorFieldNativeValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
RuntimeObjectHeader* cursorFieldDateValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
RuntimeObjectHeader* cursorFieldMactPictGetter(DatabaseCursorFieldObject* field, int32_t parameter);
// Bytes that do not decode as JPEG have no picture to give: DatabasePictureOfJPEG answers nil for
// them and for an empty value.
RuntimeObjectHeader* cursorFieldJPEGGetter(DatabaseCursorFieldObject* field, int32_t parameter);
bool CursorFieldBooleanValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
RuntimeObjectHeader* CursorFieldValueGetter(DatabaseCursorFieldObject* field, int32_t parameter);
// From here the readers take the field alone, without the parameter word, so they cannot stand in
// for a property getter of the same result type.
TULOstring databaseCursorFieldGetString(DatabaseCursorFieldObject* field);
RuntimeObjectHeader* CursorFieldConvertToDate(DatabaseCursorFieldObject* field);
TULOstring CursorFieldConvertToString(DatabaseCursorFieldObject* field);
int32_t CursorFieldConvertToInteger(DatabaseCursorFieldObject* field);
int64_t CursorFieldConvertToInt64(DatabaseCursorFieldObject* field);
double CursorFieldConvertToDouble(DatabaseCursorFieldObject* field);
bool CursorFieldConvertToBoolean(DatabaseCursorFieldObject* field);

// Each is ignored unless the cursor is being edited; a nil text means NULL.
void cursorFieldStringValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, TULOstring value);
// Pending values wait as text in a DatabaseChangeNode, so a number has to become a string before
// it can be kept there. A move discards what waits but leaves the cursor's editing flag set.
void cursorFieldDoubleValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, double value);
void cursorFieldIntegerValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, int32_t value);
void CursorFieldInt64ValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, int64_t value);
void CursorFieldCurrencyValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, Currency value);
void cursorFieldDateValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, RuntimeObjectHeader* date);
// Pictures of the old Macintosh format cannot be stored, so nothing changes.
void cursorFieldMactPictSetter(DatabaseCursorFieldObject* field, int32_t parameter, RuntimeObjectHeader* picture);
void cursorFieldJPEGSetter(DatabaseCursorFieldObject* field, int32_t parameter, RuntimeObjectHeader* picture);
void CursorFieldBooleanValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, bool value);
void CursorFieldValueSetter(DatabaseCursorFieldObject* field, int32_t parameter, RuntimeObjectHeader* value);
void databaseCursorFieldSetString(DatabaseCursorFieldObject* field, TULOstring value);

}  // namespace kq
