// One table of typed rows held twice: in memory, as an engine without SQL
// hands its values out to the run-time's own SELECT engine, and in a SQLite
// file, written as the literals SQLite keeps. Tests then ask both the same
// question and compare the answers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/FakeTablesTest.h"
#include "database/SQLiteFiles.h"

namespace kq::test {

inline FakeValue Int(int32_t value) { return Raw(kDBInt32, value); }
inline FakeValue Null() { return {kDBNull, {}}; }

// One row in both forms: the typed values and SQLite's literals.
struct TypedRow {
  std::vector<FakeValue> values;
  std::string literals;
};

class TypedRowsAgainstSQLite : public FakeTablesTest {
 protected:
  TempFolder folder;
  std::unique_ptr<DirectSQLite> direct;

  // The rows as table `name` of the engine, and of a SQLite file of that
  // name with the columns as `declarations` give them ("id integer, d, ..."),
  // where "kq" collates texts as the run-time orders them.
  void HoldTwice(const std::string& name, const std::vector<std::string>& columns, const std::string& declarations,
                 const std::vector<TypedRow>& rows) {
    FakeCursor table{columns, {}, std::vector<std::string>(columns.size(), "")};
    std::string statements = "create table " + name + " (" + declarations + ");";
    for (const TypedRow& row : rows) {
      table.rows.push_back(row.values);
      statements += "insert into " + name + " values " + row.literals + ";";
    }
    tables.tables[name] = table;
    direct = std::make_unique<DirectSQLite>(folder.path + "/" + name + ".db");
    direct->Execute(statements);
    sqlite3_create_collation(direct->db(), "kq", SQLITE_UTF8, nullptr, &CollateLikeTheRuntime);
  }
};

}  // namespace kq::test
