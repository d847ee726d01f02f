// One table of typed rows held twice: in memory, as an engine without SQL
// hands its values out to the run-time's own SELECT engine, and in a SQLite
// file, written as the literals SQLite keeps. Tests then ask both the same
// question and compare the answers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/DatabaseClass.h"
#include "database/FakeTables.h"
#include "database/SQLiteFiles.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/StringRecord.h"

namespace kq::test {

template <typename T>
FakeValue Raw(uint8_t type, T value) {
  return {type, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

inline FakeValue Int(int32_t value) { return Raw(kDBInt32, value); }
inline FakeValue Null() { return {kDBNull, {}}; }

// String handles, as engines hand out text; they live as long as the test.
class StringHandles {
 public:
  StringHandles() = default;
  StringHandles(const StringHandles&) = delete;
  StringHandles& operator=(const StringHandles&) = delete;
  ~StringHandles() {
    for (TULOstring s : mStrings) RuntimeUnlockString(s);
  }
  FakeValue Text(const std::string& bytes, TextEncodingCode encoding = kEncodingASCII) {
    mStrings.push_back(MakeString(bytes, encoding));
    return Raw(kDBStringHandle, mStrings.back());
  }

 private:
  std::vector<TULOstring> mStrings;
};

// One row in both forms: the typed values and SQLite's literals.
struct TypedRow {
  std::vector<FakeValue> values;
  std::string literals;
};

class TypedRowsAgainstSQLite : public testing::Test {
 protected:
  StringHandles handles;
  FakeTablesDatabase tables;
  DatabaseEngineRecord engine = FakeTablesRecord();
  Owned<DatabaseObject> database{TULOdbDatabaseFromDBDatabase(&tables, &engine)};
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
