#include <vector>

#include "database/DatabaseCursor.h"
#include "database/DatabaseCursorField.h"
#include "database/SQLJoinCursor.h"
#include "database/SQLLocalConditions.h"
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

// What the named column of an earlier table holds in that table's current row.
enum class EarlierColumn { kMissing, kNull, kValue };

// The current value of the named column of the first earlier table whose
// alias answers to the test, exact, so that the engine compares the value
// itself and not its display text.
template <typename Matches>
EarlierColumn EarlierValue(const SQLStatement& statement, size_t table, Matches matches, const std::string& column,
                           TULOstring* value) {
  for (size_t i = 0; i < table; ++i) {
    const SQLFromEntry& entry = statement.from[i];
    if (!matches(entry.alias)) continue;
    if (!entry.cursor) return EarlierColumn::kMissing;
    TULOstring name = Text(column);
    auto* field = reinterpret_cast<DatabaseCursorFieldObject*>(cursorGetFieldByName(entry.cursor, name));
    RuntimeUnlockString(name);
    if (!field) return EarlierColumn::kMissing;
    const bool known = CursorColumnExactText(entry.cursor, field->column, value);
    RuntimeUnlockObject(&field->header);
    return known ? EarlierColumn::kValue : EarlierColumn::kNull;
  }
  return EarlierColumn::kMissing;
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

// A comparison with NULL holds for no row: a test that no row passes, told
// in kinds that every engine is given.
SQLFilterNode* NoRow(const std::string& column) {
  SQLFilterNode* node = NewNode(kSQLAnd, 0, nullptr, nullptr);
  node->left = NewNode(kSQLIsNull, 0, Text(column), nullptr);
  node->right = NewNode(kSQLIsNotNull, 0, Text(column), nullptr);
  return node;
}

// The comparison of this table's column with an earlier table's value; nil
// when the earlier table has no such column.
SQLFilterNode* JoinNode(EarlierColumn earlier, int32_t kind, int32_t function, const std::string& column,
                        TULOstring value) {
  switch (earlier) {
    case EarlierColumn::kMissing: return nullptr;
    case EarlierColumn::kNull: return NoRow(column);
    case EarlierColumn::kValue: break;
  }
  return NewNode(kind, function, Text(column), value);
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
    auto isRight = [&](const std::string& a) { return SQLSameName(a, SQLRightOwner(condition)); };
    const EarlierColumn earlier = EarlierValue(statement, table, isRight, condition.value, &value);
    return JoinNode(earlier, condition.kind, condition.function, condition.column, value);
  }
  if (!condition.rightIsColumn || !SQLSameName(SQLRightOwner(condition), alias)) return nullptr;
  TULOstring value = nullptr;
  auto isLeft = [&](const std::string& a) { return Names(a, condition.qualifier, condition.resolvedTable); };
  const EarlierColumn earlier = EarlierValue(statement, table, isLeft, condition.column, &value);
  return JoinNode(earlier, Mirrored(condition.kind), condition.function, condition.value, value);
}

// The operands of a run of one kind down the right side, in order: the
// run a OR (b OR (c OR d)) has a, b, c and d.
std::vector<const SQLCondition*> RunOperands(const SQLCondition* run) {
  std::vector<const SQLCondition*> operands;
  const SQLCondition* node = run;
  for (; node && node->kind == run->kind; node = node->right) operands.push_back(node->left);
  operands.push_back(node);
  return operands;
}

// Nodes of the run's kind over slots for its operands, halved at each level:
// as AND and OR each group either way, a run of any length reaches the
// engine no deeper than its logarithm.
std::vector<SQLFilterNode**> BalancedRun(const SQLCondition& run, size_t count, SQLFilterNode** slot) {
  std::vector<SQLFilterNode**> operandSlots(count);
  struct Span {
    SQLFilterNode** slot;
    size_t begin, end;
  };
  std::vector<Span> spans{{slot, 0, count}};
  while (!spans.empty()) {
    const Span span = spans.back();
    spans.pop_back();
    if (span.end - span.begin == 1) {
      operandSlots[span.begin] = span.slot;
      continue;
    }
    SQLFilterNode* node = NewNode(run.kind, run.function, nullptr, nullptr);
    *span.slot = node;
    const size_t middle = span.begin + (span.end - span.begin) / 2;
    spans.push_back({&node->left, span.begin, middle});
    spans.push_back({&node->right, middle, span.end});
  }
  return operandSlots;
}

}  // namespace

SQLFilterNode* SQLFilterTreeFor(const SQLStatement& statement, size_t table) {
  SQLFilterNode* tree = nullptr;
  // Each entry: a node, the slot its tree goes in, and whether it is an
  // operand of the top-level AND chain, which the run-time may keep for itself.
  struct Pending {
    const SQLCondition* condition;
    SQLFilterNode** slot;
    bool operand;
  };
  std::vector<Pending> pending{{statement.where, &tree, true}};
  while (!pending.empty()) {
    auto [condition, slot, operand] = pending.back();
    pending.pop_back();
    if (!condition) continue;
    const bool chain = operand && condition->kind == kSQLAnd;
    if (operand && !chain && SQLConditionStaysWithRunTime(statement, *condition)) continue;
    if (condition->kind != kSQLAnd && condition->kind != kSQLOr) {
      *slot = ComparisonNode(statement, table, *condition);
      continue;
    }
    const std::vector<const SQLCondition*> operands = RunOperands(condition);
    const std::vector<SQLFilterNode**> slots = BalancedRun(*condition, operands.size(), slot);
    for (size_t i = 0; i < operands.size(); ++i) pending.push_back({operands[i], slots[i], chain});
  }
  return tree;
}

}  // namespace kq
