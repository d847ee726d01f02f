// ScrollableCursor: the rows of a RecordSet copied once into a row cache, so
// that list consumers fetch any row by its number.
#pragma once

#include <cstdint>

#include "database/DatabaseObjects.h"
#include "database/RowCache.h"

namespace kq {

struct QualifiedNameNode {
  QualifiedNameNode* next;
  TULOstring name;
};
static_assert(sizeof(QualifiedNameNode) == 8, "qualified name node");

struct ScrollableCursorObject {
  RuntimeObjectHeader header;
  RowCache* cache;
  int32_t columnCount;
  QualifiedNameNode* names;  // distinct "table!column" names, in order of first appearance
  QualifiedNameNode* lastName;
};

ObjectDefinition* ScrollableCursorClassDefinition();

// Exported.
// Copies the rows from the current one to the end; the source is left at EOF.
void scrollableCursorConstructor(ScrollableCursorObject* scrollable, DatabaseCursorObject* source);
int32_t scrollableCursorGetCount(ScrollableCursorObject* scrollable);
// Row v from 1 as a new DatabaseRecord of the value texts; nil out of range.
RuntimeObjectHeader* scrollableCursorGetRow(ScrollableCursorObject* scrollable, int32_t v);
void scrollableCursorDestructor(ScrollableCursorObject* scrollable);

// The constructor's copy: false when the rows could not all be kept
// (temporary storage failed, or the source's database was closed under the
// copy); then none is kept, and the error is set on the source's database.
bool ScrollableCursorFill(ScrollableCursorObject* scrollable, DatabaseCursorObject* source);

}  // namespace kq
