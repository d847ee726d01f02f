// DatabaseQuery: one SELECT run against a Database whose rows are offered as
// list data, with a parameter that replaces "%1" in the statement.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/DatabaseObjects.h"
#include "database/ScrollableCursor.h"
#include "kernel/objects/ObjectList.h"

namespace kq {

struct DatabaseQueryObject {
  RuntimeObjectHeader header;
  DatabaseObject* database;  // retained
  TULOstring sqlQuery;
  uint8_t ran;
  uint8_t notificationsHeld;
  ScrollableCursorObject* result;
  ObjectListNode* receivers;
  TULOstring parameter;
};
static_assert(sizeof(DatabaseQueryObject) == 48, "DatabaseQuery object");

ObjectDefinition* DatabaseQueryClassDefinition();
const ObjectHook* DatabaseQueryCompleteHook();

// Exported.
void databaseQueryRunQuery(DatabaseQueryObject* query);
// Runs the query first when it never ran, without telling the receivers.
int32_t databaseQueryGetCount(DatabaseQueryObject* query);
// Row v from 1; nil without a result or out of range.
RuntimeObjectHeader* databaseQueryGetRow(DatabaseQueryObject* query, int32_t v);
void databaseQueryAddLDNR(DatabaseQueryObject* query, RuntimeObjectHeader* receiver);
void databaseQueryRemoveLDNR(DatabaseQueryObject* query, RuntimeObjectHeader* receiver);
void databaseQuerySetParameter(DatabaseQueryObject* query, TULOstring text);
void databaseQueryDestructor(DatabaseQueryObject* query);

}  // namespace kq
