#include "database/SQLLocalConditions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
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

// The position of the FROM table the alias names; past the list when none does.
size_t TableIndex(const SQLStatement& statement, const std::string& alias) {
  for (size_t i = 0; i < statement.from.size(); ++i)
    if (SQLSameName(statement.from[i].alias, alias)) return i;
  return statement.from.size();
}

bool Local(const SQLCondition& comparison) {
  return comparison.rightIsColumn && SQLSameName(LeftOwner(comparison), SQLRightOwner(comparison));
}

// The last table in FROM order that the comparison reads.
size_t LastTable(const SQLStatement& statement, const SQLCondition& comparison) {
  const size_t left = TableIndex(statement, LeftOwner(comparison));
  if (!comparison.rightIsColumn) return left;
  const size_t right = TableIndex(statement, SQLRightOwner(comparison));
  return left > right ? left : right;
}

// Calls the visitor with every comparison under the node, without recursion.
template <typename Visit>
void EachComparison(const SQLCondition* node, Visit visit) {
  std::vector<const SQLCondition*> pending{node};
  while (!pending.empty()) {
    const SQLCondition* current = pending.back();
    pending.pop_back();
    if (!current) continue;
    if (current->kind == kSQLAnd || current->kind == kSQLOr) {
      pending.push_back(current->right);
      pending.push_back(current->left);
    } else {
      visit(*current);
    }
  }
}

// Whether the run-time tests the operand itself, and the last table it reads.
struct Placement {
  bool stays = false;
  size_t lastTable = 0;
};

Placement PlacementOf(const SQLStatement& statement, const SQLCondition& operand) {
  Placement placement;
  bool first = true;
  EachComparison(&operand, [&](const SQLCondition& comparison) {
    const size_t last = LastTable(statement, comparison);
    if (Local(comparison) || (!first && last != placement.lastTable)) placement.stays = true;
    if (first || last > placement.lastTable) placement.lastTable = last;
    first = false;
  });
  return placement;
}

// The value of the named column in the current row of the table the alias
// names; NULL when there is no such table or column.
SQLValue ColumnValue(const SQLStatement& statement, const std::string& alias, const std::string& column) {
  const size_t table = TableIndex(statement, alias);
  DatabaseCursorObject* cursor = table < statement.from.size() ? statement.from[table].cursor : nullptr;
  if (!cursor) return SQLValue{kDBNull, {}};
  TULOstring name = StringFromBytes(column.data(), static_cast<uint32_t>(column.size()), kEncodingUTF8);
  auto* field = reinterpret_cast<DatabaseCursorFieldObject*>(cursorGetFieldByName(cursor, name));
  RuntimeUnlockString(name);
  if (!field) return SQLValue{kDBNull, {}};
  const int32_t index = field->column;
  RuntimeUnlockObject(&field->header);
  return SQLCursorValue(cursor, index);
}

// upper() and lower() change the ASCII letters of a text.
void ApplyFunction(int32_t function, SQLValue* value) {
  if (function == 0 || !SQLIsText(value->type)) return;
  const size_t start = value->bytes.size() - SQLTextOf(*value).size();
  for (size_t i = start; i < value->bytes.size(); ++i) {
    char& c = value->bytes[i];
    if (function == 2 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (function == 3 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
}

template <typename Number>
SQLValue NumberValue(uint8_t type, Number number) {
  return SQLValue{type, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

// A literal compared with a number is read as a number when the whole of it
// is one written in decimal, and stays a text otherwise, which orders after
// every number: "nan", "inf" and hexadecimal are texts.
SQLValue LiteralFor(const SQLValue& left, const std::string& literal) {
  const bool decimal = !literal.empty() && literal.find_first_not_of("0123456789+-.eE") == std::string::npos;
  if (SQLIsNumeric(left.type) && decimal) {
    char* end = nullptr;
    errno = 0;
    const long long whole = std::strtoll(literal.c_str(), &end, 10);
    if (*end == 0 && errno == 0) return NumberValue<int64_t>(kDBInt64, whole);
    const double real = std::strtod(literal.c_str(), &end);
    if (*end == 0) return NumberValue<double>(kDBDouble, real);
  }
  return SQLValue{kDBText, literal};
}

// Numbers by value, texts byte by byte, values of different kinds in the
// order that sorting gives them.
int32_t Compare(const SQLValue& left, const SQLValue& right) {
  if (SQLIsText(left.type) && SQLIsText(right.type)) {
    const int32_t order = SQLTextOf(left).compare(SQLTextOf(right));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  }
  return SQLCompareValues(left, right);
}

// The text that LIKE matches: a number as it is written.
std::string LikeText(const SQLValue& value) {
  if (!SQLIsNumeric(value.type)) return std::string(SQLTextOf(value));
  char text[64];
  if (value.type == kDBSingle || value.type == kDBDouble || value.type == kDBCurrency) {
    std::snprintf(text, sizeof text, "%.15g", static_cast<double>(SQLNumberOf(value)));
    if (std::string_view(text).find_first_of(".eEn") == std::string_view::npos) return std::string(text) + ".0";
    return text;
  }
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(SQLNumberOf(value)));
  return text;
}

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The length of the UTF-8 character at the position.
size_t CharacterLength(std::string_view text, size_t at) {
  size_t end = at + 1;
  while (end < text.size() && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// "%" stands for any run of characters, "_" for one; ASCII letters match
// either case. Without recursion: after a mismatch the last "%" takes one
// more character.
bool Like(std::string_view text, std::string_view pattern) {
  size_t t = 0, p = 0;
  size_t starPattern = std::string_view::npos, starText = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '%') {
      starPattern = ++p;
      starText = t;
    } else if (p < pattern.size() && pattern[p] == '_') {
      ++p;
      t += CharacterLength(text, t);
    } else if (p < pattern.size() && Folded(pattern[p]) == Folded(text[t])) {
      ++p;
      ++t;
    } else if (starPattern != std::string_view::npos) {
      p = starPattern;
      starText += CharacterLength(text, starText);
      t = starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '%') ++p;
  return p == pattern.size();
}

// A comparison with NULL holds for no row.
bool Holds(const SQLStatement& statement, const SQLCondition& comparison) {
  SQLValue left = ColumnValue(statement, LeftOwner(comparison), comparison.column);
  if (comparison.kind == kSQLIsNull) return SQLIsNullValue(left);
  if (comparison.kind == kSQLIsNotNull || SQLIsNullValue(left)) return !SQLIsNullValue(left);
  ApplyFunction(comparison.function, &left);
  if (comparison.kind == kSQLLike || comparison.kind == kSQLNotLike)
    return Like(LikeText(left), comparison.value) == (comparison.kind == kSQLLike);
  const SQLValue right = comparison.rightIsColumn
                             ? ColumnValue(statement, SQLRightOwner(comparison), comparison.value)
                             : LiteralFor(left, comparison.value);
  if (SQLIsNullValue(right)) return false;
  const int32_t order = Compare(left, right);
  switch (comparison.kind) {
    case kSQLEqual: return order == 0;
    case kSQLLess: return order < 0;
    case kSQLGreater: return order > 0;
    case kSQLLessOrEqual: return order <= 0;
    case kSQLGreaterOrEqual: return order >= 0;
    case kSQLNotEqual: return order != 0;
    default: return false;
  }
}

// The whole condition on the current rows: children before their parent,
// without recursion, each node's result pushed as it is known.
bool HoldsWhole(const SQLStatement& statement, const SQLCondition& operand) {
  std::vector<std::pair<const SQLCondition*, bool>> pending{{&operand, false}};
  std::vector<bool> results;
  while (!pending.empty()) {
    auto [node, childrenDone] = pending.back();
    pending.pop_back();
    if (!node) {
      results.push_back(true);
    } else if (node->kind != kSQLAnd && node->kind != kSQLOr) {
      results.push_back(Holds(statement, *node));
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

}  // namespace

const std::string& SQLRightOwner(const SQLCondition& condition) {
  return condition.rightQualifier.empty() ? condition.rightResolvedTable : condition.rightQualifier;
}

bool SQLConditionStaysWithRunTime(const SQLStatement& statement, const SQLCondition& operand) {
  return PlacementOf(statement, operand).stays;
}

bool SQLRowMeetsLocalConditions(const SQLStatement& statement, size_t table) {
  // The operands of the top-level AND chain, each tested once its last table has a row.
  for (const SQLCondition* node = statement.where; node;) {
    const bool chained = node->kind == kSQLAnd;
    const SQLCondition* operand = chained ? node->left : node;
    if (operand) {
      const Placement placement = PlacementOf(statement, *operand);
      if (placement.stays && placement.lastTable == table && !HoldsWhole(statement, *operand)) return false;
    }
    node = chained ? node->right : nullptr;
  }
  return true;
}

}  // namespace kq
