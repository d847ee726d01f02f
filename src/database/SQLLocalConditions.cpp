#include "database/SQLLocalConditions.h"

#include <utility>
#include <vector>

#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/DatabaseEngineRecords.h"
#include "database/SQLSortedCursor.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

const std::string& LeftOwner(const SQLCondition& condition) {
  return condition.qualifier.empty() ? condition.resolvedTable : condition.qualifier;
}

bool Local(const SQLCondition& condition, const std::string& alias) {
  return condition.rightIsColumn && SQLSameName(LeftOwner(condition), alias) &&
         SQLSameName(SQLRightOwner(condition), alias);
}

// The value of the named column in the cursor's current row; NULL when the
// cursor has no such column.
SQLValue ColumnValue(DatabaseCursorObject* cursor, const std::string& column) {
  TULOstring name = StringFromBytes(column.data(), static_cast<uint32_t>(column.size()), kEncodingUTF8);
  auto* field = reinterpret_cast<DatabaseCursorFieldObject*>(cursorGetFieldByName(cursor, name));
  RuntimeUnlockString(name);
  if (!field) return SQLValue{kDBNull, {}};
  const int32_t index = field->column;
  RuntimeUnlockObject(&field->header);
  return SQLCursorValue(cursor, index);
}

// upper() and lower() change ASCII letters of a text, past the encoding
// that a kept string handle starts with.
void ApplyFunction(int32_t function, SQLValue* value) {
  if (function == 0 || SQLIsNumeric(value->type) || SQLIsNullValue(*value)) return;
  const size_t start = value->type == kDBStringHandle ? sizeof(TextEncodingCode) : 0;
  for (size_t i = start; i < value->bytes.size(); ++i) {
    char& c = value->bytes[i];
    if (function == 2 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (function == 3 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

// A comparison with NULL holds for no row.
bool Holds(const SQLCondition& condition, DatabaseCursorObject* cursor) {
  SQLValue left = ColumnValue(cursor, condition.column);
  const SQLValue right = ColumnValue(cursor, condition.value);
  if (SQLIsNullValue(left) || SQLIsNullValue(right)) return false;
  ApplyFunction(condition.function, &left);
  const int32_t order = SQLCompareValues(left, right);
  switch (condition.kind) {
    case kSQLEqual: return order == 0;
    case kSQLLess: return order < 0;
    case kSQLGreater: return order > 0;
    case kSQLLessOrEqual: return order <= 0;
    case kSQLGreaterOrEqual: return order >= 0;
    case kSQLNotEqual: return order != 0;
    default: return true;
  }
}

}  // namespace

const std::string& SQLRightOwner(const SQLCondition& condition) {
  return condition.rightQualifier.empty() ? condition.rightResolvedTable : condition.rightQualifier;
}

bool SQLRowMeetsLocalConditions(const SQLStatement& statement, size_t table) {
  const SQLFromEntry& entry = statement.from[table];
  if (!statement.where || !entry.cursor) return true;
  // Children before their parent, without recursion; each node's result is
  // pushed as it is known.
  std::vector<std::pair<const SQLCondition*, bool>> pending{{statement.where, false}};
  std::vector<bool> results;
  while (!pending.empty()) {
    auto [node, childrenDone] = pending.back();
    pending.pop_back();
    if (!node) {
      results.push_back(true);
    } else if (node->kind != kSQLAnd && node->kind != kSQLOr) {
      results.push_back(!Local(*node, entry.alias) || Holds(*node, entry.cursor));
    } else if (!childrenDone) {
      pending.push_back({node, true});
      pending.push_back({node->right, false});
      pending.push_back({node->left, false});
    } else {
      const bool right = results.back();
      results.pop_back();
      const bool left = results.back();
      results.back() = node->kind == kSQLAnd ? left && right : left || right;
    }
  }
  return results.empty() || results.back();
}

}  // namespace kq
