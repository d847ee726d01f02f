// An engine without SQL: tables in memory that it opens with the run-time's
// condition trees, filtering rows by equality as a simple engine would, and
// recording each open.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/FakeEngine.h"
#include "database/SQLSelectStatement.h"

namespace kq::test {

struct FakeTablesDatabase {
  std::map<std::string, FakeCursor> tables;  // rows of text values
  std::vector<std::unique_ptr<FakeCursor>> opened;  // kept until the database goes
  std::vector<std::string> opens;  // "table: tree" per open
  bool evaluate = true;  // false: record the node count only
  std::string ghostField;  // set: every field schema names this column too, which no cursor has
  std::set<std::string> unopened;  // tables whose schema is given but that never open
};

namespace fake_tables {

inline FakeTablesDatabase* T(EngineHandle h) { return static_cast<FakeTablesDatabase*>(h); }

// The tree as text without recursion: prefix form, "-" for a nil child.
inline std::string TreeText(const SQLFilterNode* tree) {
  std::string text;
  std::vector<const SQLFilterNode*> pending{tree};
  while (!pending.empty()) {
    const SQLFilterNode* node = pending.back();
    pending.pop_back();
    if (!text.empty()) text += " ";
    if (!node) {
      text += "-";
      continue;
    }
    if (node->kind == kSQLAnd || node->kind == kSQLOr) {
      text += node->kind == kSQLAnd ? "AND" : "OR";
      pending.push_back(node->right);
      pending.push_back(node->left);
      continue;
    }
    text += BytesOf(node->column) + "#" + std::to_string(node->kind) + (node->value ? "'" + BytesOf(node->value) + "'" : "");
  }
  return text;
}

inline size_t NodeCount(const SQLFilterNode* tree) {
  size_t count = 0;
  std::vector<const SQLFilterNode*> pending{tree};
  while (!pending.empty()) {
    const SQLFilterNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    ++count;
    pending.push_back(node->left);
    pending.push_back(node->right);
  }
  return count;
}

// Equality only; other comparisons and nil children restrict nothing.
inline bool Matches(const FakeCursor& table, const std::vector<FakeValue>& row, const SQLFilterNode* node) {
  if (!node) return true;
  if (node->kind == kSQLAnd) return Matches(table, row, node->left) && Matches(table, row, node->right);
  if (node->kind == kSQLOr) return !node->left || !node->right || Matches(table, row, node->left) || Matches(table, row, node->right);
  if (node->kind != kSQLEqual) return true;
  for (size_t c = 0; c < table.names.size(); ++c)
    if (SQLSameName(table.names[c], BytesOf(node->column))) return row[c].bytes == BytesOf(node->value);
  return true;
}

inline RuntimeObjectHeader* OpenTable(EngineHandle h, TULOstring name, void*, void* tree) {
  FakeTablesDatabase* database = T(h);
  auto* filter = static_cast<SQLFilterNode*>(tree);
  auto found = database->tables.find(BytesOf(name));
  database->opens.push_back(BytesOf(name) + ": " +
                            (database->evaluate ? TreeText(filter) : std::to_string(NodeCount(filter))));
  if (found == database->tables.end() || database->unopened.count(BytesOf(name))) return nullptr;
  auto cursor = std::make_unique<FakeCursor>(FakeCursor{found->second.names, {}, found->second.origins});
  for (const auto& row : found->second.rows)
    if (!database->evaluate || Matches(found->second, row, filter)) cursor->rows.push_back(row);
  static DatabaseCursorRecord record = FakeCursorRecord();
  database->opened.push_back(std::move(cursor));
  return TULOdbCursorFromDBCursor(database->opened.back().get(), &record);
}

inline RuntimeObjectHeader* FieldSchema(EngineHandle h, TULOstring name) {
  FakeTablesDatabase* database = T(h);
  auto found = database->tables.find(BytesOf(name));
  if (found == database->tables.end()) return nullptr;
  auto schema = std::make_unique<FakeCursor>(FakeCursor{{"name"}, {}, {""}});
  for (const std::string& field : found->second.names) schema->rows.push_back({{kDBText, field}});
  if (!database->ghostField.empty()) schema->rows.push_back({{kDBText, database->ghostField}});
  static DatabaseCursorRecord record = FakeCursorRecord();
  database->opened.push_back(std::move(schema));
  return TULOdbCursorFromDBCursor(database->opened.back().get(), &record);
}

}  // namespace fake_tables

inline DatabaseEngineRecord FakeTablesRecord() {
  DatabaseEngineRecord record{};
  record.firstWord = 4;
  record.openTable = &fake_tables::OpenTable;
  record.fieldSchema = &fake_tables::FieldSchema;
  return record;
}

// A table of text values.
inline FakeCursor Table(std::vector<std::string> names, const std::vector<std::vector<std::string>>& rows) {
  FakeCursor table{std::move(names), {}, {}};
  table.origins.assign(table.names.size(), "");
  for (const auto& row : rows) {
    std::vector<FakeValue> values;
    for (const std::string& value : row) values.push_back({kDBText, value});
    table.rows.push_back(values);
  }
  return table;
}

}  // namespace kq::test
