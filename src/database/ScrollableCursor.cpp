#include "database/ScrollableCursor.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "database/DatabaseCursor.h"
#include "database/DatabaseRuntimeError.h"
#include "database/RowCacheWriter.h"
#include "files/MechanismCompactInt.h"
#include "kernel/application/SmallExportsLoop.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

// A row is built in memory in the form GetRow reads, and rows reach the
// cache's files a block at a time.
void AppendCompactInt(std::string* row, int32_t value) {
  uint8_t bytes[5];
  row->append(reinterpret_cast<const char*>(bytes), EncodeCompactInt(value, bytes));
}

void AppendValue(std::string* row, TULOstring text) {
  const uint32_t length = StringLength(text);
  const TextEncodingCode encoding = text ? StringEncoding(text) : kEncodingASCII;
  AppendCompactInt(row, static_cast<int32_t>(length));
  AppendCompactInt(row, static_cast<int32_t>(encoding));
  if (length) row->append(reinterpret_cast<const char*>(StringBytes(&text)), length);
}

// The number (from 1) of the name in the list, added at its end when new.
int32_t NameNumber(ScrollableCursorObject* scrollable, const char* bytes, uint32_t length) {
  int32_t number = 1;
  for (QualifiedNameNode* node = scrollable->names; node; node = node->next, ++number) {
    if (StringLength(node->name) == length && (length == 0 || std::memcmp(StringBytes(&node->name), bytes, length) == 0))
      return number;
  }
  auto* node = new QualifiedNameNode{nullptr, StringFromBytes(bytes, length, kEncodingUTF8)};
  if (scrollable->lastName)
    scrollable->lastName->next = node;
  else
    scrollable->names = node;
  scrollable->lastName = node;
  return number;
}

// Each column's origin: 0 when unknown, else the number of its qualified
// name and its row condition, or minus the number of an equal condition
// given before in this row.
void AppendOrigins(ScrollableCursorObject* scrollable, DatabaseCursorObject* source, std::string* row,
                   std::vector<std::string>* conditions) {
  CursorColumnOriginEntry origin = source->cursor ? source->cursor->columnOrigin : nullptr;
  conditions->clear();
  for (int32_t column = 0; column < scrollable->columnCount; ++column) {
    const char* name = nullptr;
    const char* condition = nullptr;
    uint32_t nameLength = 0, conditionLength = 0;
    const EngineHandle handle = source->handle;
    // An engine that closed the cursor inside the entry has freed what it named.
    const bool known = handle && origin && origin(handle, column, &name, &nameLength, &condition, &conditionLength) &&
                       source->handle == handle && (name || !nameLength) && (condition || !conditionLength);
    if (!known) {
      AppendCompactInt(row, 0);
      continue;
    }
    AppendCompactInt(row, NameNumber(scrollable, name, nameLength));
    const std::string_view text(condition ? condition : "", conditionLength);
    int32_t earlier = 0;
    for (size_t k = 0; k < conditions->size() && !earlier; ++k)
      if ((*conditions)[k] == text) earlier = static_cast<int32_t>(k + 1);
    if (earlier) {
      AppendCompactInt(row, -earlier);
      continue;
    }
    conditions->emplace_back(text);
    AppendCompactInt(row, static_cast<int32_t>(conditionLength));
    row->append(text.data(), text.size());
  }
}

// The source's current row in the form GetRow reads.
void CopyRow(ScrollableCursorObject* scrollable, DatabaseCursorObject* source, std::string* row,
             std::vector<std::string>* conditions) {
  row->clear();
  for (int32_t column = 0; column < scrollable->columnCount; ++column) {
    TULOstring text = CursorColumnText(source, column);
    AppendValue(row, text);
    RuntimeUnlockString(text);
  }
  AppendOrigins(scrollable, source, row, conditions);
}

// One value text of a row; nil when the row's bytes run short.
bool ReadValue(DataFile& file, TULOstring* text) {
  int32_t length = 0, encoding = 0;
  if (!MechanismReadCompactInt(file, &length) || !MechanismReadCompactInt(file, &encoding) || length < 0) return false;
  // A damaged length must not ask for more bytes than the file holds.
  if (length > file.Length() - file.Position()) return false;
  std::string bytes(static_cast<size_t>(length), '\0');
  uint32_t got = 0;
  if (length > 0 && (!file.Read(bytes.data(), static_cast<uint32_t>(length), &got) || got != uint32_t(length)))
    return false;
  *text = StringFromBytes(bytes.data(), static_cast<uint32_t>(length), static_cast<TextEncodingCode>(encoding));
  return true;
}

void FreeColumns(DatabaseColumnNode* columns) {
  while (DatabaseColumnNode* node = columns) {
    columns = node->next;
    RuntimeUnlockString(node->value);
    delete node;
  }
}

}  // namespace

bool ScrollableCursorFill(ScrollableCursorObject* scrollable, DatabaseCursorObject* source) {
  if (!scrollable || !source) return false;
  // The source and its database are held: a Thread that runs between rows
  // may release or close them.
  RuntimeLockObject(&source->header);
  DatabaseObject* database = source->database;
  if (database) RuntimeLockObject(&database->header);
  const EngineHandle handle = source->handle;
  scrollable->columnCount = cursorFieldCount(source, 0);
  RowCacheWriter writer;
  std::string row;
  std::vector<std::string> conditions;
  bool kept = true;
  while (kept && !cursorEOFGetter(source, 0)) {
    CopyRow(scrollable, source, &row, &conditions);
    kept = writer.Add(row);
    if (!kept) break;
    cursorMoveNext(source);
    RuntimeBackgroundTask();
  }
  // Every row counted must have reached the file, or GetRow could not answer it.
  scrollable->cache = kept ? writer.Finish() : nullptr;
  kept = scrollable->cache != nullptr;
  const bool closedUnder = handle && !source->handle;
  if (!kept || closedUnder) {
    // Some rows are not the result: none is kept, and the failure is told.
    RowCacheDelete(scrollable->cache);
    scrollable->cache = nullptr;
    if (closedUnder)
      DatabaseSetRuntimeError(database, kDatabaseErrorNotSent, kDatabaseClosedWhileRunning);
    else
      DatabaseSetRuntimeError(database, kDatabaseErrorStorage, kDatabaseStorageFailure);
  }
  if (database) RuntimeUnlockObject(&database->header);
  RuntimeUnlockObject(&source->header);
  return kept && !closedUnder;
}

void scrollableCursorConstructor(ScrollableCursorObject* scrollable, DatabaseCursorObject* source) {
  ScrollableCursorFill(scrollable, source);
}

int32_t scrollableCursorGetCount(ScrollableCursorObject* scrollable) {
  return scrollable ? RowCacheCount(scrollable->cache) : 0;
}

RuntimeObjectHeader* scrollableCursorGetRow(ScrollableCursorObject* scrollable, int32_t v) {
  if (!scrollable || !scrollable->cache) return nullptr;
  DataFile* file = RowCacheSeekToRow(scrollable->cache, v - 1);
  if (!file) return nullptr;
  DatabaseColumnNode* columns = nullptr;
  DatabaseColumnNode** tail = &columns;
  for (int32_t column = 0; column < scrollable->columnCount; ++column) {
    TULOstring text = nullptr;
    if (!ReadValue(*file, &text)) {
      FreeColumns(columns);
      return nullptr;
    }
    *tail = new DatabaseColumnNode{nullptr, nullptr, text, kDBText};
    tail = &(*tail)->next;
  }
  auto* record = reinterpret_cast<DatabaseRecordObject*>(ObjectDefinitionNewInstance(DatabaseRecordClassDefinition()));
  record->columns = columns;
  return &record->header;
}

void scrollableCursorDestructor(ScrollableCursorObject* scrollable) {
  RowCacheDelete(scrollable->cache);
  scrollable->cache = nullptr;
  while (QualifiedNameNode* node = scrollable->names) {
    scrollable->names = node->next;
    RuntimeUnlockString(node->name);
    delete node;
  }
  scrollable->lastName = nullptr;
}

}  // namespace kq
