// DatabaseRecord: named column values that the application builds for
// InsertRecord, newest column first.
#pragma once

#include <cstdint>

#include "database/DatabaseObjects.h"
#include "lang/Numeric.h"

namespace kq {

// Exported. Each getter returns nil, 0 or false for a column never set.
void databaseRecordDestructor(DatabaseRecordObject* record);
// Names match without regard to case. The string comes back with a reference of its own, which the
// caller has to drop.
TULOstring getDatabaseRecordColumn(DatabaseRecordObject* record, TULOstring name);
void setDatabaseRecordColumn(DatabaseRecordObject* record, TULOstring name, TULOstring value);
// Values are kept as text and parsed on reading, whatever type they were set with: a column set as
// the integer 12 reads here as 12.0.
double getDatabaseRecordDoubleColumn(DatabaseRecordObject* record, TULOstring name);
void setDatabaseRecordDoubleColumn(DatabaseRecordObject* record, TULOstring name, double value);
int32_t getDatabaseRecordIntegerColumn(DatabaseRecordObject* record, TULOstring name);
void setDatabaseRecordIntegerColumn(DatabaseRecordObject* record, TULOstring name, int32_t value);
int64_t GetDatabaseRecordInt64Column(DatabaseRecordObject* record, TULOstring name);
void SetDatabaseRecordInt64Column(DatabaseRecordObject* record, TULOstring name, int64_t value);
Currency GetDatabaseRecordCurrencyColumn(DatabaseRecordObject* record, TULOstring name);
void SetDatabaseRecordCurrencyColumn(DatabaseRecordObject* record, TULOstring name, Currency value);
// Nil as well when the column's text gives no date.
RuntimeObjectHeader* getDatabaseRecordDateColumn(DatabaseRecordObject* record, TULOstring name);
// A nil date changes nothing: a value set earlier under this name stays.
void setDatabaseRecordDateColumn(DatabaseRecordObject* record, TULOstring name, RuntimeObjectHeader* date);
RuntimeObjectHeader* getDatabaseRecordMacPictColumn(DatabaseRecordObject* record, TULOstring name);
void setDatabaseRecordMacPictColumn(DatabaseRecordObject* record, TULOstring name, RuntimeObjectHeader* picture);
RuntimeObjectHeader* getDatabaseRecordJPEGColumn(DatabaseRecordObject* record, TULOstring name);
void setDatabaseRecordJPEGColumn(DatabaseRecordObject* record, TULOstring name, RuntimeObjectHeader* picture);
TULOstring GetDatabaseRecordBlobColumn(DatabaseRecordObject* record, TULOstring name);
// Keeps the string as given; only the type code differs from a text column.
void SetDatabaseRecordBlobColumn(DatabaseRecordObject* record, TULOstring name, TULOstring value);
// True only for the text "true" in any letter case, so a column set to the integer 1 reads false.
bool GetDatabaseRecordBooleanColumn(DatabaseRecordObject* record, TULOstring name);
void SetDatabaseRecordBooleanColumn(DatabaseRecordObject* record, TULOstring name, bool value);
int32_t getDatabaseRecordFieldCount(DatabaseRecordObject* record);
// v counts from 1.
TULOstring getDatabaseRecordIndString(DatabaseRecordObject* record, int32_t v);
// The index counts from 0; nil or -1 when out of range.
TULOstring GetDatabaseRecordFieldName(DatabaseRecordObject* record, int32_t index);
// The type belongs to the latest set of the column. Setting a column again keeps its index, while
// a new name takes index 0 and moves the others up by one.
int32_t GetDatabaseRecordFieldType(DatabaseRecordObject* record, int32_t index);

}  // namespace kq
