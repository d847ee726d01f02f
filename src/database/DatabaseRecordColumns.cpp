/*
 * Keeps a record's columns as a linked list of name, value text and type code. Setters turn their
 * value into text and pass it, with the type code, to one shared routine that replaces or adds a
 * column. On the way back the text is found by name and parsed, without a look at the type code.
 * Adding goes through the same lookup, which ignores case, so a name gets one node. Each node owns
 * a reference to its name and its value until the value is replaced or the destructor runs.
 */
#include <cstdlib>

#include "database/DatabaseJPEGGTK.h"
#include "database/DatabaseRecord.h"
#include "database/DatabaseValueTexts.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/ValueStrings.h"
#include "lang/Date.h"
#include "lang/NumberText.h"

namespace kq {
namespace {

// A nil record counts as one without columns, which lets the getters pass theirs on unchecked.
DatabaseColumnNode* ColumnNamed(DatabaseRecordObject* record, TULOstring name) {
  if (!record) return nullptr;
  for (DatabaseColumnNode* node = record->columns; node; node = node->next)
    if (StringCompareNoCase(node->name, name) == 0) return node;
  return nullptr;
}

// The walk stops at the end of the list, so an index that is too large gives null. With A, B and C
// set in that order, index 0 is C, 2 is A and 3 is null.
DatabaseColumnNode* ColumnAt(DatabaseRecordObject* record, int32_t index) {
  if (!record || index < 0) return nullptr;
  DatabaseColumnNode* node = record->columns;
  for (; node && index > 0; --index) node = node->next;
  return node;
}

// Takes over the value's reference. A column set again takes the new value
// and the type of this set, so that a text never passes as a number into
// the insert statement.
void SetColumn(DatabaseRecordObject* record, TULOstring name, TULOstring value, int32_t type) {
  if (!record) {
    // The caller has already handed its reference over, so it must be dropped here too or the
    // string would leak.
    RuntimeUnlockString(value);
    return;
  }
  if (DatabaseColumnNode* node = ColumnNamed(record, name)) {
    // Dropping the old value first is fine even when the same string is set again, because the
    // reference passed in keeps it alive.
    RuntimeUnlockString(node->value);
    node->value = value;
    node->type = type;
    return;
  }
  // The name gets a reference of its own for the node; the value's was handed in. The new node
  // becomes the head of the list.
  record->columns = new DatabaseColumnNode{record->columns, RuntimeLockString(name), value, type};
}

// The result is borrowed from the node: callers that give it out must lock it first, and those
// that only parse it must not unlock it.
TULOstring ColumnText(DatabaseRecordObject* record, TULOstring name) {
  DatabaseColumnNode* node = ColumnNamed(record, name);
  return node ? node->value : nullptr;
}

}  // namespace

void databaseRecordDestructor(DatabaseRecordObject* record) {
  while (DatabaseColumnNode* node = record->columns) {
    // The list moves on before the node is deleted, and ends up empty.
    record->columns = node->next;
    RuntimeUnlockString(node->name);
    RuntimeUnlockString(node->value);
    delete node;
  }
}

TULOstring getDatabaseRecordColumn(DatabaseRecordObject* record, TULOstring name) {
  return RuntimeLockString(ColumnText(record, name));
}

void setDatabaseRecordColumn(DatabaseRecordObject* record, TULOstring name, TULOstring value) {
  // SetColumn consumes a reference, so the caller's string is locked first. Setters that make a
  // new text hand over the one they got with it.
  SetColumn(record, name, RuntimeLockString(value), kDBText);
}

double getDatabaseRecordDoubleColumn(DatabaseRecordObject* record, TULOstring name) {
  return StringVal(ColumnText(record, name));
}

void setDatabaseRecordDoubleColumn(DatabaseRecordObject* record, TULOstring name, double value) {
  SetColumn(record, name, DoubleValueText(value), kDBDouble);
}

int32_t getDatabaseRecordIntegerColumn(DatabaseRecordObject* record, TULOstring name) {
  TULOstring text = ColumnText(record, name);
  // Parsing stops at the first character that does not fit: "12.7" gives 12 and "abc" gives 0.
  // With a 32-bit long, strtol clamps, so "3000000000" gives 2147483647.
  return text ? static_cast<int32_t>(std::strtol(StringCStringConst(&text), nullptr, 10)) : 0;
}

void setDatabaseRecordIntegerColumn(DatabaseRecordObject* record, TULOstring name, int32_t value) {
  SetColumn(record, name, Int32ToString(value), kDBInt32);
}

int64_t GetDatabaseRecordInt64Column(DatabaseRecordObject* record, TULOstring name) {
  return runCLong(ColumnText(record, name));
}

void SetDatabaseRecordInt64Column(DatabaseRecordObject* record, TULOstring name, int64_t value) {
  SetColumn(record, name, Int64ToString(value), kDBInt64);
}

Currency GetDatabaseRecordCurrencyColumn(DatabaseRecordObject* record, TULOstring name) {
  return RuntimeCvtReal64ToCurrency(runCDbl(ColumnText(record, name)));
}

void SetDatabaseRecordCurrencyColumn(DatabaseRecordObject* record, TULOstring name, Currency value) {
  SetColumn(record, name, StringStrCurrency(value), kDBCurrency);
}

RuntimeObjectHeader* getDatabaseRecordDateColumn(DatabaseRecordObject* record, TULOstring name) {
  TULOstring text = ColumnText(record, name);
  DateObject* date = text ? SQLDateTimeToDate(text) : nullptr;
  return date ? &date->header : nullptr;
}

void setDatabaseRecordDateColumn(DatabaseRecordObject* record, TULOstring name, RuntimeObjectHeader* date) {
  if (date) SetColumn(record, name, DateValueText(date), kDBDate);
}

RuntimeObjectHeader* getDatabaseRecordMacPictColumn(DatabaseRecordObject*, TULOstring) { return nullptr; }

void setDatabaseRecordMacPictColumn(DatabaseRecordObject* record, TULOstring name, RuntimeObjectHeader* picture) {
  if (picture) SetColumn(record, name, StringFromLiteral(""), kDBText);
}

RuntimeObjectHeader* getDatabaseRecordJPEGColumn(DatabaseRecordObject* record, TULOstring name) {
  TULOstring text = ColumnText(record, name);
  // The string holds the picture's raw bytes, which may include zeros, so the length is passed
  // along.
  return text ? DatabasePictureOfJPEG(StringBytes(&text), StringLength(text)) : nullptr;
}

void setDatabaseRecordJPEGColumn(DatabaseRecordObject* record, TULOstring name, RuntimeObjectHeader* picture) {
  // The picture's bytes are stored under the text code, not the blob code. A nil picture leaves
  // the column as it was.
  if (picture) SetColumn(record, name, DatabaseJPEGOfPicture(picture), kDBText);
}

TULOstring GetDatabaseRecordBlobColumn(DatabaseRecordObject* record, TULOstring name) {
  return getDatabaseRecordColumn(record, name);
}

void SetDatabaseRecordBlobColumn(DatabaseRecordObject* record, TULOstring name, TULOstring value) {
  SetColumn(record, name, RuntimeLockString(value), kDBBlob);
}

bool GetDatabaseRecordBooleanColumn(DatabaseRecordObject* record, TULOstring name) {
  TULOstring text = ColumnText(record, name);
  static const uint8_t kTrue[] = {'t', 'r', 'u', 'e'};
  // The length takes part in the comparison: "TRUE" matches, while "true " and "1" do not.
  return text && CompareBytesNoCase(StringBytes(&text), StringLength(text), kTrue, sizeof kTrue) == 0;
}

void SetDatabaseRecordBooleanColumn(DatabaseRecordObject* record, TULOstring name, bool value) {
  SetColumn(record, name, BooleanValueText(value), kDBBoolean);
}

int32_t getDatabaseRecordFieldCount(DatabaseRecordObject* record) {
  int32_t count = 0;
  for (DatabaseColumnNode* node = record ? record->columns : nullptr; node; node = node->next) ++count;
  return count;
}

TULOstring getDatabaseRecordIndString(DatabaseRecordObject* record, int32_t v) {
  // Turns the count from 1 into an index from 0: v = 1 is the newest column, and v = 0 becomes -1,
  // which ColumnAt refuses.
  DatabaseColumnNode* node = ColumnAt(record, v - 1);
  return node ? RuntimeLockString(node->value) : nullptr;
}

TULOstring GetDatabaseRecordFieldName(DatabaseRecordObject* record, int32_t index) {
  DatabaseColumnNode* node = ColumnAt(record, index);
  return node ? RuntimeLockString(node->name) : nullptr;
}

int32_t GetDatabaseRecordFieldType(DatabaseRecordObject* record, int32_t index) {
  DatabaseColumnNode* node = ColumnAt(record, index);
  return node ? node->type : -1;
}

}  // namespace kq
