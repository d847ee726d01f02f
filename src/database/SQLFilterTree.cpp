#include <utility>
#include <vector>

#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/SQLJoinCursor.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

TULOstring Text(const std::string& text) {
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
}

bool Names(const std::string& alias, const std::string& qualifier, const std::string& resolved) {
  return SQLSameName(qualifier.empty() ? resolved : qualifier, alias);
}

// The current value of the named column of the first earlier table whose
// alias answers to the test; false when none has it.
template <typename Matches>
bool EarlierValue(const SQLStatement& statement, size_t table, Matches matches, const std::string& column,
                  TULOstring* value) {
  for (size_t i = 0; i < table; ++i) {
    const SQLFromEntry& entry = statement.from[i];
    if (!matches(entry.alias)) continue;
    if (!entry.cursor) return false;
    TULOstring name = Text(column);
    auto* field = reinterpret_cast<DatabaseCursorFieldObject*>(cursorGetFieldByName(entry.cursor, name));
    RuntimeUnlockString(name);
    if (!field) return false;
    *value = cursorFieldStringValueGetter(field, 0);
    RuntimeUnlockObject(&field->header);
    return true;
  }
  return false;
}

int32_t Mirrored(int32_t kind) {
  switch (kind) {
    case kSQLLess: return kSQLGreater;
    case kSQLGreater: return kSQLLess;
    case kSQLLessOrEqual: return kSQLGreaterOrEqual;
    case kSQLGreaterOrEqual: return kSQLLessOrEqual;
    default: return kind;
  }
}

SQLFilterNode* NewNode(int32_t kind, int32_t function, TULOstring column, TULOstring value) {
  return new SQLFilterNode{nullptr, nullptr, kind, function, column, value};
}

SQLFilterNode* ComparisonNode(const SQLStatement& statement, size_t table, const SQLCondition& condition) {
  const std::string& alias = statement.from[table].alias;
  if (Names(alias, condition.qualifier, condition.resolvedTable)) {
    if (!condition.rightIsColumn) {
      const bool valueless = condition.kind == kSQLIsNull || condition.kind == kSQLIsNotNull;
      return NewNode(condition.kind, condition.function, Text(condition.column),
                     valueless ? nullptr : Text(condition.value));
    }
    TULOstring value = nullptr;
    auto isRight = [&](const std::string& a) { return SQLSameName(a, condition.rightQualifier); };
    if (!EarlierValue(statement, table, isRight, condition.value, &value)) return nullptr;
    return NewNode(condition.kind, condition.function, Text(condition.column), value);
  }
  if (!condition.rightIsColumn || !SQLSameName(condition.rightQualifier, alias)) return nullptr;
  TULOstring value = nullptr;
  auto isLeft = [&](const std::string& a) { return Names(a, condition.qualifier, condition.resolvedTable); };
  if (!EarlierValue(statement, table, isLeft, condition.column, &value)) return nullptr;
  return NewNode(Mirrored(condition.kind), condition.function, Text(condition.value), value);
}

}  // namespace

SQLFilterNode* SQLFilterTreeFor(const SQLStatement& statement, size_t table) {
  SQLFilterNode* tree = nullptr;
  std::vector<std::pair<const SQLCondition*, SQLFilterNode**>> pending{{statement.where, &tree}};
  while (!pending.empty()) {
    auto [condition, slot] = pending.back();
    pending.pop_back();
    if (!condition) continue;
    if (condition->kind != kSQLAnd && condition->kind != kSQLOr) {
      *slot = ComparisonNode(statement, table, *condition);
      continue;
    }
    SQLFilterNode* node = NewNode(condition->kind, condition->function, nullptr, nullptr);
    *slot = node;
    pending.push_back({condition->left, &node->left});
    pending.push_back({condition->right, &node->right});
  }
  return tree;
}

}  // namespace kq
