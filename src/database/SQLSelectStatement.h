// A parsed SELECT statement of the run-time's own engine, and the records
// that reach an engine's open-table entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/DatabaseObjects.h"

namespace kq {

struct SQLFromEntry;

enum SQLAggregate : int32_t { kSQLPlain = 0, kSQLCount = 1, kSQLAvg = 2, kSQLSum = 3, kSQLMin = 4, kSQLMax = 5 };

enum SQLConditionKind : int32_t {
  kSQLEqual = 0,
  kSQLLess = 1,
  kSQLGreater = 2,
  kSQLLessOrEqual = 3,
  kSQLGreaterOrEqual = 4,
  kSQLNotEqual = 5,
  kSQLLike = 6,
  kSQLNotLike = 7,
  kSQLIsNull = 8,
  kSQLIsNotNull = 9,
  kSQLAnd = 64,
  kSQLOr = 65,
};

// One entry of the select list.
struct SQLItem {
  std::string column;  // "*" for all columns
  std::string qualifier;
  std::string resolved;  // the alias of the table an unqualified column was found in
  SQLFromEntry* source = nullptr;
  int32_t sourceColumn = -1;
  int32_t aggregate = kSQLPlain;
  bool found = false;
  bool expanded = false;  // stands for a field of a "*", which names its own table
};

struct SQLFromEntry {
  std::string alias;
  std::string table;
  DatabaseCursorObject* cursor = nullptr;  // retained while open
  DatabaseObject* database = nullptr;  // retained
};

// A node of the WHERE tree. AND and OR chains lean right.
struct SQLCondition {
  SQLCondition* left = nullptr;
  SQLCondition* right = nullptr;
  int32_t kind = kSQLEqual;
  int32_t function = 0;  // 0 none, 2 upper, 3 lower
  std::string column;
  bool rightIsColumn = false;
  std::string value;  // the literal without quotes, or the right column
  std::string qualifier;
  std::string resolvedTable;
  std::string rightQualifier;
  std::string rightResolvedTable;  // the alias of the table an unqualified right column was found in
  bool resolved = false;
  bool rightFound = false;  // the right column is a field of some table (of its qualifier's, when it has one)
};

struct SQLSortKey {
  int32_t position;  // in the select list, from 0
  bool descending;
};

struct SQLStatement {
  std::vector<SQLItem> items;  // hidden items last
  int32_t hiddenCount = 0;
  std::vector<SQLFromEntry> from;
  SQLCondition* where = nullptr;
  std::vector<SQLSortKey> keys;  // with GROUP BY, the group key first, then those that order the groups
  bool grouped = false;
  bool hasAggregate = false;

  SQLStatement() = default;
  SQLStatement(const SQLStatement&) = delete;
  SQLStatement& operator=(const SQLStatement&) = delete;
  // Frees the WHERE tree without recursion, and releases the table cursors and databases.
  ~SQLStatement();
};

// The column list an open-table entry receives: the one item "*".
struct SQLSelectItem {
  SQLSelectItem* next;
  TULOstring columnName;
  TULOstring tableQualifier;
  TULOstring resolvedTable;
  void* sourceTable;
  int32_t sourceColumn;
  int32_t aggregateKind;
  uint8_t found;
};
static_assert(offsetof(SQLSelectItem, aggregateKind) == 24 && offsetof(SQLSelectItem, found) == 28,
              "select item");

// The condition tree an open-table entry receives for its table.
struct SQLFilterNode {
  SQLFilterNode* left;
  SQLFilterNode* right;
  int32_t kind;
  int32_t function;
  TULOstring column;
  TULOstring value;
};
static_assert(sizeof(SQLFilterNode) == 24, "filter node");

// Frees a tree without recursion, children first.
void SQLFreeFilterTree(SQLFilterNode* tree);
void SQLFreeConditions(SQLCondition* tree);

// Byte comparison without regard to ASCII case.
bool SQLSameName(const std::string& a, const std::string& b);

}  // namespace kq
