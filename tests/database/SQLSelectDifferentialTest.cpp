// The run-time's own SELECT engine against SQLite itself, over one file:
// every statement runs through SQLSelect on the "SQLiteTables" source (whose
// engine only filters single tables) and straight through SQLite, written
// as SQLite must read it to mean the same (AND and OR grouped to the right,
// tables nested in FROM order, ties broken by every column under the
// run-time's collation). Both must give the same rows in the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "database/SQLiteFiles.h"

namespace kq::test {
namespace {

// One statement in both forms.
struct Statement {
  // Holds either a whole SELECT or only a condition to be handed to Select as its WHERE part; an
  // empty text there means no condition at all.
  std::string ours;
  std::string theirs;
};

// The rows of both tables that every statement reads. Ordered columns hold
// values of one type and no NULL; label and note hold NULLs for IS NULL.
const char kTables[] =
    "create table t1 (id integer, name text, grp integer, score integer);"
    "insert into t1 values (1, 'ann', 1, 10), (2, 'Ann', 2, 20), (3, 'bob', 1, 30), (4, 'Bob', 3, 10),"
    " (5, 'carl', 2, 50), (6, 'b_b', 1, 60), (7, 'Zed', 3, 70), (8, 'zed', 2, 10), (9, 'eve', 1, 90),"
    " (10, 'it''s', 3, 20), (11, 'ann', 2, 30), (12, 'dan', 1, 40);"
    "create table t2 (fk integer, label text, qty integer);"
    "insert into t2 values (1, 'x', 5), (1, 'y', 3), (2, null, 1), (3, 'x', 2), (3, 'z', 4), (4, 'y', 5),"
    " (5, 'X', 1), (6, null, 2), (6, 'y', 3), (7, 'z', 4), (9, 'x', 5), (9, 'x', 1), (10, 'Y', 2),"
    " (11, 'z', 3), (12, 'x', 4), (13, 'y', 5), (2, 'z', 2), (4, 'x', 3), (8, 'y', 1), (1, 'Z', 2);"
    "create table t3 (code integer, note text);"
    "insert into t3 values (1, 'one'), (2, 'two'), (3, null), (4, 'four'), (5, 'five');";

// A condition of comparisons joined by "and" and "or", as the run-time reads
// it (each connector takes everything after it) and as SQLite must.
Statement Condition(const std::vector<std::string>& comparisons, const std::vector<std::string>& connectors) {
  // Needs at least one comparison and one connector fewer than there are comparisons. {"a = b",
  // "id > 1", "v = 'y'"} with {"and", "or"} gives "a = b and id > 1 or v = 'y'" for the run-time
  // and "a = b and (id > 1 or v = 'y')" for SQLite, which would otherwise bind the "and" first.
  Statement condition{comparisons[0], ""};
  std::string closing;
  condition.theirs = comparisons[0];
  for (size_t i = 1; i < comparisons.size(); ++i) {
    condition.ours += " " + connectors[i - 1] + " " + comparisons[i];
    condition.theirs += " " + connectors[i - 1] + " (" + comparisons[i];
    // Each further comparison opens one parenthesis that stays open to the end of the condition,
    // so the closing ones are collected here and appended together after the loop.
    closing += ")";
  }
  condition.theirs += closing;
  return condition;
}

struct Order {
  std::string ours;     // "2 desc", "t1.name"
  // Select looks for a trailing " desc" in lower case with one space before it, so a descending
  // key must be spelled exactly so here, whatever the case in the run-time's form. An ascending
  // key is the bare column, without "asc".
  std::string theirs;   // the key as SQLite reads it
};

// SELECT items, FROM tables, an optional condition and ORDER BY keys; the
// SQLite form nests the tables in order and breaks ties by every item.
Statement Select(const std::vector<std::string>& items, const std::vector<std::string>& tables,
                 const Statement& where = {}, const std::vector<Order>& keys = {}) {
  // Without keys neither form gets an ORDER BY, and the rows are compared in the order the nested
  // loops deliver them. With keys, the items must be columns and not "*", because each is repeated
  // in SQLite's ORDER BY with a collation behind it.
  Statement s{"select ", "select "};
  for (size_t i = 0; i < items.size(); ++i) {
    s.ours += (i ? ", " : "") + items[i];
    s.theirs += (i ? ", " : "") + items[i];
  }
  s.ours += " from ";
  s.theirs += " from ";
  for (size_t i = 0; i < tables.size(); ++i) {
    s.ours += (i ? ", " : "") + tables[i];
    // SQLite may reorder the tables of a plain join but keeps the left table of a CROSS JOIN as
    // the outer loop. That gives the row order of the run-time's loops, which statements without
    // ORDER BY depend on.
    s.theirs += (i ? " cross join " : "") + tables[i];
  }
  if (!where.ours.empty()) {
    s.ours += " where " + where.ours;
    s.theirs += " where " + where.theirs;
  }
  if (keys.empty()) return s;
  s.ours += " order by ";
  s.theirs += " order by ";
  for (size_t i = 0; i < keys.size(); ++i) {
    s.ours += (i ? ", " : "") + keys[i].ours;
    const std::string& key = keys[i].theirs;
    // The size test comes first because key.size() - 5 is unsigned and would wrap around for a
    // short key such as "id".
    const bool descending = key.size() > 5 && key.compare(key.size() - 5, 5, " desc") == 0;
    // COLLATE has to stand before DESC, so the suffix is cut off and put back behind it: "grp
    // desc" becomes "grp collate kq desc, ". The comma is always written, since the tie-breaking
    // items follow.
    s.theirs += key.substr(0, key.size() - (descending ? 5 : 0)) + " collate kq" + (descending ? " desc, " : ", ");
  }
  // With the key "grp desc" and the item "name" the clause ends as "order by grp collate kq desc,
  // name collate kq". SQLite alone promises no order among equal keys, so without these items a
  // tie could come out either way.
  for (size_t i = 0; i < items.size(); ++i) s.theirs += (i ? ", " : "") + items[i] + " collate kq";
  return s;
}

// Fits text that both sides group alike: one kind of connector throughout, or an "or" with "and"
// only after it, since "a or b and c" means "a or (b and c)" to both. Where an "and" comes before
// an "or" the two readings differ, and Condition must be used instead.
Statement Same(const std::string& sql) { return {sql, sql}; }

// None of these statements has an ORDER BY, so the rows must also come back in the order the table
// holds them.
std::vector<Statement> SingleTableConditions() {
  std::vector<Statement> statements;
  const std::vector<std::string> operators = {"=", "<", ">", "<=", ">=", "<>"};
  // The id literal '9' is a text beside an integer column: SQLite turns it into the number 9
  // before comparing. The score -5 lies below every stored score, so "=", "<" and "<=" select
  // nothing while the other three select all twelve rows.
  const std::vector<std::pair<std::string, std::vector<std::string>>> literals = {
      {"id", {"4", "'9'"}}, {"name", {"'ann'", "'Bob'"}}, {"score", {"30", "-5"}}};
  for (const auto& [column, values] : literals) {
    for (const std::string& op : operators) {
      for (const std::string& value : values) {
        statements.push_back(Select({"id", "name"}, {"t1"}, Same(column + " " + op + " " + value)));
      }
    }
  }
  // LIKE ignores the case of ASCII letters in SQLite, so 'b_b' finds bob, Bob and b_b, and 'zed',
  // without a wildcard, finds both Zed and zed. The doubled quote in the last pattern is one
  // apostrophe, which only the name it's contains.
  for (const char* pattern : {"'a%'", "'%b%'", "'b_b'", "'%'", "'zed'", "'%''%'"}) {
    statements.push_back(Select({"id"}, {"t1"}, Same("name LIKE " + std::string(pattern))));
    statements.push_back(Select({"id"}, {"t1"}, Same("name not like " + std::string(pattern))));
  }
  // These rely on the NULLs in the data: two labels in t2 (fk 2 and 6) and the note of code 3 in
  // t3.
  for (const char* test : {"is null", "IS NOT NULL"}) {
    statements.push_back(Select({"fk", "qty"}, {"t2"}, Same("label " + std::string(test))));
    statements.push_back(Select({"code"}, {"t3"}, Same("note " + std::string(test))));
  }
  for (const std::string& comparison : std::vector<std::string>{"upper(name) = 'ANN'", "lower(name) = 'bob'", "upper(name) like 'B%'",
                                        "lower(name) > 'c'", "UPPER(label) = 'X'", "lower(label) <> 'y'"}) {
    // Only t2 has a label and only t1 a name, so this one word decides both the table and the id
    // column to select.
    const bool second = comparison.find("label") != std::string::npos;
    statements.push_back(Select({second ? "fk" : "id"}, {second ? "t2" : "t1"}, Same(comparison)));
  }
  // SQLite reads a double-quoted word as a column name first, so its form uses single quotes with
  // the apostrophe doubled.
  statements.push_back({"select id from t1 where name = \"it's\"", "select id from t1 where name = 'it''s'"});
  // Bracketed names, keywords in capitals and repeated semicolons at the end must change nothing
  // about the rows.
  statements.push_back({"SELECT [id], name FROM t1 WHERE [name] = 'Zed';;", "select id, name from t1 where name = 'Zed'"});
  statements.push_back(Same("select * from t1"));
  statements.push_back(Same("select *, code from t3 where code >= 2"));
  return statements;
}

std::vector<Statement> ConnectedConditions() {
  std::vector<Statement> statements;
  const std::vector<std::vector<std::string>> triples = {
      {"id < 4", "name = 'bob'", "score > 50"},   {"grp = 1", "score >= 40", "name like 'a%'"},
      {"name <> 'ann'", "id > 8", "grp = 2"},     {"score = 10", "score = 20", "id < 3"},
      {"upper(name) = 'BOB'", "id = 12", "grp <> 1"}, {"id >= 2", "id <= 10", "score < 50"},
      {"name like '%e%'", "grp = 3", "score > 15"},   {"id = 1", "id = 2", "id = 3"},
  };
  // "and" followed by "or" is the pair on which the grouping shows. "id < 4 and name = 'bob' or
  // score > 50" selects only row 3 when the "and" takes everything after it; by SQLite's own
  // precedence rows 6, 7 and 9 would join it.
  const std::vector<std::vector<std::string>> connectors = {{"and", "and"}, {"and", "or"}, {"or", "and"}, {"OR", "Or"}};
  for (const std::vector<std::string>& triple : triples) {
    for (const std::vector<std::string>& pair : connectors) {
      statements.push_back(Select({"id", "name", "score"}, {"t1"}, Condition(triple, pair)));
    }
  }
  // Reads as id > 1 and (id > 2 or (id > 3 and score < 90)), which selects ids 3 to 12.
  statements.push_back(Select({"id"}, {"t1"}, Condition({"id > 1", "id > 2", "id > 3", "score < 90"}, {"and", "or", "and"})));
  // Reads as id = 1 or (id = 5 or (id = 7 and grp = 3)); row 7 is in group 3, so ids 1, 5 and 7
  // are selected.
  statements.push_back(Select({"id"}, {"t1"}, Condition({"id = 1", "id = 5", "id = 7", "grp = 3"}, {"or", "or", "and"})));
  return statements;
}

std::vector<Statement> Joins() {
  std::vector<Statement> statements;
  // Equalities are written with either table first, and the inequalities test the ends of the key
  // range: "t1.id >= t2.fk and t2.fk >= 12" leaves the single pair 12 and 12, since no t1 row
  // reaches fk 13, while "t1.id <= t2.fk and t1.id = 12" pairs row 12 with both fk 12 and fk 13.
  const std::vector<Statement> twoTable = {
      Same("t1.id = t2.fk"), Same("t2.fk = t1.id"), Same("t1.id < t2.fk and t2.qty = 5"),
      Same("t2.fk > t1.id and t1.grp = 3"), Same("t1.id >= t2.fk and t2.fk >= 12"), Same("t1.id <= t2.fk and t1.id = 12"),
      Same("t1.id <> t2.fk and t2.qty = 1 and t1.score > 80"), Same("t1.name = 'bob' and t1.id = t2.fk"),
      Condition({"t1.id = t2.fk", "t2.qty = 5", "t2.qty = 1"}, {"and", "or"}), Same("t2.label like 'x' and t2.fk = t1.id"),
      Same("t1.id = t2.fk and t2.label is null"), Same("t1.id = t2.fk and upper(t2.label) = 'Y'"),
  };
  for (const Statement& where : twoTable) {
    statements.push_back(Select({"t1.name", "t2.label", "qty"}, {"t1", "t2"}, where));
  }
  // Nothing restricts t2 here, so the one row of t1 must be paired with all 20 rows of t2.
  statements.push_back(Select({"id", "fk"}, {"t1", "t2"}, Same("t1.id = 3")));
  statements.push_back(Select({"*"}, {"t1", "t2"}, Same("t1.id = t2.fk and t1.id < 3")));
  statements.push_back(Select({"t2.*", "name"}, {"t1", "t2"}, Same("t1.id = t2.fk and t2.qty > 3")));
  // The text after the space is an alias and goes unchanged into both forms. Columns are then
  // reached through x, or without a qualifier where the name exists in one table only.
  statements.push_back(Select({"t1.name", "x.label"}, {"t1", "t2 x"}, Same("t1.id = x.fk and x.qty < 3")));
  statements.push_back(Select({"name", "label"}, {"t1", "t2 x"}, Same("x.fk = t1.id and t1.grp = 2")));
  // Some of these tie t3 to t1 instead of to its neighbour t2, so a condition can depend on a
  // table two levels further out in the nesting.
  const std::vector<Statement> threeTable = {
      Same("t1.id = t2.fk and t2.qty = t3.code"), Same("t2.fk = t1.id and t3.code = t2.qty and t3.note is not null"),
      Same("t1.id = t2.fk and t3.code < t2.qty and t1.grp = 1"), Same("t1.id = t3.code and t2.fk = t3.code"),
      Same("t1.score = 10 and t2.fk = t1.id and t3.code > t1.grp"), Same("t1.id = t2.fk and t2.qty = t3.code and t3.note like 'f%'"),
      Same("t3.code = t1.grp and t2.fk = t1.id and t2.label = 'x'"), Same("t1.id < 3 and t2.fk < 2 and t3.code = 5"),
  };
  for (const Statement& where : threeTable) {
    statements.push_back(Select({"t1.id", "t2.label", "t3.note"}, {"t1", "t2", "t3"}, where));
  }
  statements.push_back(Select({"name", "label", "note"}, {"t1", "t2", "t3 z"}, Same("t1.id = t2.fk and z.code = t2.qty")));
  return statements;
}

// Rows must match position by position, so each case tests the direction of its keys and also how
// rows with equal keys are placed.
std::vector<Statement> Orderings() {
  std::vector<Statement> statements;
  // A number in the run-time's form is a position in the select list, and the SQLite form names
  // that item: with id, name and score selected, "2" is name and "3 asc" is score. Ordering by
  // score puts ids 1, 4 and 8 together at 10, and the tie falls to id.
  const std::vector<std::vector<Order>> keyLists = {
      {{"id", "id"}},
      {{"id desc", "id desc"}},
      {{"name", "name"}},
      {{"name DESC", "name desc"}},
      {{"score", "score"}},
      {{"score desc", "score desc"}},
      {{"grp", "grp"}, {"name desc", "name desc"}},
      {{"grp desc", "grp desc"}, {"score", "score"}, {"name", "name"}},
      {{"2", "name"}},
      {{"1 desc", "id desc"}, {"2", "name"}},
      {{"3 asc", "score"}},
      {{"t1.score desc", "t1.score desc"}, {"t1.id", "t1.id"}},
  };
  for (const std::vector<Order>& keys : keyLists) {
    statements.push_back(Select({"id", "name", "score"}, {"t1"}, {}, keys));
    // The same keys over filtered rows: ordering must work on what the condition leaves, here
    // groups 1 and 3.
    statements.push_back(Select({"id", "name", "score"}, {"t1"}, Same("grp <> 2"), keys));
  }
  // Keys outside the select list become hidden columns.
  const std::vector<std::vector<Order>> hidden = {
      {{"grp", "grp"}},        {{"grp desc", "grp desc"}, {"id", "id"}},
      {{"score", "score"}},    {{"score desc", "score desc"}, {"grp", "grp"}},
      {{"t1.grp", "t1.grp"}},  {{"id desc", "id desc"}},
  };
  // Only name is selected, so it is also the only tie-breaker. Rows alike in both key and name
  // print the same text, and their order among themselves cannot show.
  for (const std::vector<Order>& keys : hidden) statements.push_back(Select({"name"}, {"t1"}, {}, keys));
  const std::vector<std::vector<Order>> joined = {
      {{"qty", "qty"}},
      {{"qty desc", "qty desc"}, {"name", "name"}},
      {{"t1.name", "t1.name"}, {"t2.qty desc", "t2.qty desc"}},
      {{"2 desc", "t2.qty desc"}},
      {{"fk desc", "fk desc"}},
      {{"t2.fk", "t2.fk"}, {"t1.score", "t1.score"}},
  };
  for (const std::vector<Order>& keys : joined) {
    // The equality join gives one row for each match, while the inequality below gives many rows
    // with equal keys and so puts more weight on the tie-breaking.
    statements.push_back(Select({"t1.name", "t2.qty"}, {"t1", "t2"}, Same("t1.id = t2.fk"), keys));
    statements.push_back(Select({"t1.name", "t2.qty"}, {"t1", "t2"}, Same("t1.id < t2.fk and t2.qty > 3"), keys));
  }
  statements.push_back(Select({"t1.id", "t3.code"}, {"t1", "t2", "t3"}, Same("t1.id = t2.fk and t2.qty = t3.code"),
                              {{"t3.code desc", "t3.code desc"}, {"t1.id", "t1.id"}}));
  // t3 is matched with t1 although t2 stands between them in FROM, and the key is given by
  // position: item 2 is t3.code.
  statements.push_back(Select({"t1.id", "t3.code"}, {"t1", "t2", "t3"}, Same("t1.id = t2.fk and t3.code = t1.grp"),
                              {{"2", "t3.code"}}));
  return statements;
}

// The run-time returns groups in the order of their key without being asked. SQLite promises no
// such order, so its form spells out the ORDER BY wherever the run-time's form has none.
std::vector<Statement> Groupings() {
  std::vector<Statement> statements;
  const std::vector<std::string> aggregates = {"count(*)", "sum(score)", "avg(score)", "min(score)", "max(score)",
                                               "MIN(id)", "Max(id)", "SUM(id)"};
  for (const std::string& aggregate : aggregates) {
    statements.push_back({"select grp, " + aggregate + " from t1 group by grp",
                          "select grp, " + aggregate + " from t1 group by grp order by grp"});
    // The aggregate stands before the key in the select list, and the key is qualified in GROUP BY
    // but not where it is selected; both spellings must be taken as the same column.
    statements.push_back({"select " + aggregate + ", grp from t1 where id > 3 group by t1.grp",
                          "select " + aggregate + ", grp from t1 where id > 3 group by grp order by grp"});
    // Without GROUP BY there is a single row, so no order has to be given.
    statements.push_back({"select " + aggregate + " from t1 where score >= 20", "select " + aggregate + " from t1 where score >= 20"});
    statements.push_back(Same("select grp, " + aggregate + " from t1 group by grp order by grp desc"));
  }
  statements.push_back({"select count(*), sum(score), avg(score), min(score), max(score) from t1 group by grp",
                        "select count(*), sum(score), avg(score), min(score), max(score) from t1 group by grp order by grp"});
  // Grouping tells case apart: ann is one group with 2 rows and Ann another with 1. As the keys
  // are texts, SQLite needs the kq collation to list the groups in the run-time's order.
  statements.push_back({"select name, count(*) from t1 group by name",
                        "select name, count(*) from t1 group by name order by name collate kq"});
  // The condition drops the two rows without a label before grouping, so 18 of the 20 rows are
  // counted and no NULL group appears.
  statements.push_back({"select label, count(*), sum(qty), avg(qty), min(qty), max(qty) from t2 where label is not null group by label",
                        "select label, count(*), sum(qty), avg(qty), min(qty), max(qty) from t2 where label is not null "
                        "group by label order by label collate kq"});
  statements.push_back({"select t1.grp, count(*), sum(t2.qty), max(t2.qty) from t1, t2 where t1.id = t2.fk group by t1.grp",
                        "select t1.grp, count(*), sum(t2.qty), max(t2.qty) from t1 cross join t2 where t1.id = t2.fk "
                        "group by t1.grp order by t1.grp"});
  statements.push_back({"select qty, count(*), avg(score) from t1, t2 where t2.fk = t1.id and t1.score > 10 group by qty",
                        "select qty, count(*), avg(score) from t1 cross join t2 where t2.fk = t1.id and t1.score > 10 "
                        "group by qty order by qty"});
  statements.push_back({"select code, count(*), min(t1.score) from t1, t2, t3 where t1.id = t2.fk and t3.code = t2.qty group by t3.code",
                        "select code, count(*), min(t1.score) from t1 cross join t2 cross join t3 where t1.id = t2.fk and "
                        "t3.code = t2.qty group by t3.code order by code"});
  statements.push_back(Same("select count(*) from t1, t2 where t1.id = t2.fk"));
  return statements;
}

std::vector<Statement> AllStatements() {
  std::vector<Statement> all;
  // The families hold 62, 34, 26, 44 and 39 statements, 205 together. OwnEngineMatchesSQLite
  // demands at least 200, so removing more than five makes it fail.
  for (const std::vector<Statement>& family :
       {SingleTableConditions(), ConnectedConditions(), Joins(), Orderings(), Groupings()}) {
    all.insert(all.end(), family.begin(), family.end());
  }
  return all;
}

// Aggregates come back as 64-bit floats from the run-time and as integers or
// reals from SQLite: numbers are equal by value, everything else by bytes.
bool SameValue(const std::string& a, const std::string& b) {
  if (a == b) return true;
  char* endA = nullptr;
  char* endB = nullptr;
  const double x = std::strtod(a.c_str(), &endA);
  const double y = std::strtod(b.c_str(), &endB);
  // Both texts must be numbers to their last character. The empty checks are needed because strtod
  // reads "" as 0 and stops at its end, which would make an empty value equal to "0". The
  // tolerance is absolute up to 1 and relative above it: near 5000 a difference of 0.000005 still
  // passes.
  return !a.empty() && !b.empty() && *endA == 0 && *endB == 0 && std::fabs(x - y) <= 1e-9 * std::fmax(1, std::fabs(x));
}

// Rows are matched by position, never as a set, so the same rows in another order count as
// different.
bool SameRows(const Rows& a, const Rows& b) {
  if (a.size() != b.size()) return false;
  for (size_t r = 0; r < a.size(); ++r) {
    if (a[r].size() != b[r].size()) return false;
    for (size_t c = 0; c < a[r].size(); ++c) {
      if (!SameValue(a[r][c], b[r][c])) return false;
    }
  }
  return true;
}

std::string Show(const Rows& rows) {
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    // The bar after each value keeps empty ones visible: a row of x and an empty text shows as
    // "x||".
    for (const std::string& value : row) text += value + "|";
    text += "\n";
  }
  return text;
}

// One SQLite file read two ways: through the run-time's own SELECT engine on
// the plug-in's "SQLiteTables" source, and straight through SQLite.
class SQLSelectDifferential : public testing::Test {
 protected:
  // Members are destroyed in reverse order, so the database object and the direct connection both
  // go before the folder that holds their file.
  TempFolder folder;
  std::unique_ptr<DirectSQLite> direct;
  Owned<DatabaseObject> database{nullptr};

  // A file of that name holding `tables`, open both ways; "kq" collates
  // texts for SQLite as the run-time orders them.
  void Open(const std::string& name, const std::string& tables) {
    LoadSQLitePlugin();
    const std::string path = folder.path + "/" + name;
    direct = std::make_unique<DirectSQLite>(path);
    // The tables are created and filled before the run-time opens the file, so it finds them
    // complete.
    direct->Execute(tables);
    // Inner tables are scanned in their own order, as the plug-in's cursors deliver them.
    direct->Execute("pragma automatic_index = off");
    // SQLite keeps collations per connection, so kq exists on this one only. A statement that
    // names it could not be prepared if this call were left out.
    sqlite3_create_collation(direct->db(), "kq", SQLITE_UTF8, nullptr, &CollateLikeTheRuntime);
    // The object is stored straight into the owner, so a test calls Open once, before its first
    // statement.
    database.o = reinterpret_cast<DatabaseObject*>(OpenSQLiteFile("SQLiteTables", path));
    // A fatal failure leaves only this function, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE: without it they would go on with a null database.
    ASSERT_NE(database.o, nullptr);
  }

  // Both forms give the same rows, the run-time without an error; SQLite's rows.
  Rows ExpectSameRows(const Statement& statement) {
    const Rows theirs = direct->Select(statement.theirs);
    const Rows ours = SelectRows(database.o, statement.ours);
    // Checked apart from the rows because a statement that fails without returning any would
    // otherwise match an SQLite result that is empty too. These checks are not fatal, so a loop
    // over many statements reports each one that differs.
    EXPECT_EQ(databaseErrorCodeGetter(database.o, 0), 0) << statement.ours;
    EXPECT_TRUE(SameRows(ours, theirs)) << statement.ours << "\nours:\n"
                                        << Show(ours) << "SQLite (" << statement.theirs << "):\n"
                                        << Show(theirs);
    // Callers use the returned rows to see that a statement selected anything, since two empty
    // results agree without comparing a value.
    return theirs;
  }
};

// Keys that only their values tell apart: REAL join keys whose display text
// rounds them, NULL beside the empty text, 5 beside 5.0, numbers with
// exponents. Untyped k keeps 5.0 a REAL; NULL groups come last in the
// run-time's order.
TEST_F(SQLSelectDifferential, KeysCompareByTheirValues) {
  // In the first join 0.1 + 0.2 must meet only itself and not the 0.3 of row 6, though both print
  // as 0.3 at 15 digits. The empty texts match each other and the NULLs match nothing, which
  // leaves the pairs 1-1, 2-2, 4-4 and 5-5.
  ASSERT_NO_FATAL_FAILURE(Open("keys.db",
      "create table a (id integer, k real);"
      "insert into a values (1, 0.1 + 0.2), (2, 12345.678901234), (3, null), (4, ''), (5, 1e300), (6, 0.1);"
      "create table b (id integer, k real);"
      "insert into b values (1, 0.1 + 0.2), (2, 12345.678901234), (3, null), (4, ''), (5, 1e300), (6, 0.3);"
      "create table g (k, n integer);"
      "insert into g values (5, 1), (5.0, 2), (5, 3), ('', 4), (null, 5), ('', 6), (null, 7);"));
  // The literal 1e-1 equals the stored 0.1, so "k > 1e-1" must leave row 6 out. Grouping g gives
  // three groups: 5 with 3 rows and sum 6, the empty text with 2 and 10, NULL with 2 and 12. "k is
  // null" as first key moves NULL to the end, where SQLite would put it first.
  const std::vector<Statement> statements = {
      {"select a.id, b.id from a, b where a.k = b.k", "select a.id, b.id from a cross join b where a.k = b.k"},
      {"select a.id, b.id from a, b where b.k = a.k", "select a.id, b.id from a cross join b where b.k = a.k"},
      {"select a.id, b.id from a, b where a.k <> b.k and a.id >= 3",
       "select a.id, b.id from a cross join b where a.k <> b.k and a.id >= 3"},
      {"select a.id, b.id from a, b where b.k <= a.k", "select a.id, b.id from a cross join b where b.k <= a.k"},
      Same("select id from a where k > 1e-1"),
      Same("select id from a where k >= 12345678.901234E-3"),
      {"select k, count(*), sum(n) from g group by k",
       "select k, count(*), sum(n) from g group by k order by k is null, k"},
  };
  for (const Statement& statement : statements) {
    EXPECT_FALSE(ExpectSameRows(statement).empty()) << statement.theirs;
  }
}

// What SQL means where no table's engine can answer alone: comparisons of
// two columns of one table, unqualified columns of the other table in a
// join, aggregates over no rows or under an ORDER BY, groups in the order
// that ORDER BY gives them.
TEST_F(SQLSelectDifferential, RunTimeAnswersWhatEnginesAreNotAsked) {
  // Row 5 of p has NULL in both a and b, so no comparison of the two selects it, not even "a <> b
  // or b = a", which takes all the others. The table vacant stays empty for the aggregates:
  // counting it gives one row holding 0, not an empty result.
  ASSERT_NO_FATAL_FAILURE(Open("answers.db",
      "create table p (id integer, a integer, b integer, v text);"
      "insert into p values (1, 1, 1, 'x'), (2, 2, 3, 'y'), (3, 5, 4, 'x'), (4, 7, 7, 'z'), (5, null, null, 'y'),"
      " (6, 0, 9, 'Y');"
      "create table q (fk integer, w integer);"
      "insert into q values (1, 1), (2, 9), (3, 4), (3, 5), (9, 2);"
      "create table vacant (id integer);"));
  // The values y and Y show why the text keys need kq: descending, the run-time gives z, y, Y, x,
  // while SQLite's byte order would give z, y, x, Y.
  const std::vector<Statement> statements = {
      Same("select id from p where a = b"),
      Same("select id from p where a < b"),
      Same("select id from p where b >= a and id > 1"),
      Same("select id from p where a <> b or b = a"),
      Same("select id, a from p where p.a = p.b"),
      {"select id from p where upper(v) = v", "select id from p where upper(v) = v collate binary"},
      Same("select id, w from p, q where id = fk"),
      Same("select id, w from p, q where fk = id"),
      Same("select id, w from p, q where w = a and fk = id"),
      Same("select p.id, fk from p, q where a = b and fk = p.id"),
      Same("select count(*) from vacant"),
      Same("select count(*) from p where id = 99"),
      Same("select count(*), max(id), min(id) from vacant"),
      Same("select max(id) from p order by 1"),
      Same("select count(*) from p order by 1 desc"),
      {"select v, count(*) from p group by v order by v desc",
       "select v, count(*) from p group by v order by v collate kq desc"},
      {"select v, count(*) from p group by v order by 2 desc, v",
       "select v, count(*) from p group by v order by 2 desc, v collate kq"},
      {"select count(*), v from p group by v order by 1, 2 desc",
       "select count(*), v from p group by v order by 1, 2 collate kq desc"},
  };
  for (const Statement& statement : statements) ExpectSameRows(statement);
}

// Conditions that the engines cannot take whole: comparisons of two columns
// of one table or of tables at different depths of the join, joined by OR to
// those an engine could filter alone. The run-time must answer for the whole
// OR, never for one branch while an engine sees the other.
TEST_F(SQLSelectDifferential, ConditionsSplitBetweenEngineAndRunTime) {
  ASSERT_NO_FATAL_FAILURE(Open("split.db",
      "create table p (id integer, a integer, b integer, v text);"
      "insert into p values (1, 1, 1, 'x'), (2, 2, 3, 'y'), (3, 5, 4, 'x'), (4, 7, 7, 'z'), (5, null, null, 'y'),"
      " (6, 0, 9, 'Y'), (7, 3, 2, null), (8, 4, 4, 'it''s');"
      "create table q (fk integer, w integer);"
      "insert into q values (1, 1), (2, 9), (3, 4), (3, 5), (9, 2), (6, null), (8, 2);"));
  // "a = b or id = 2" selects ids 1, 2, 4 and 8; an engine left to filter by id = 2 would lose the
  // other three. The literal '5' counts as a number beside an integer column, but 'nan' and '0x5'
  // stay texts and equal no a, although strtod would read both as numbers.
  const std::vector<Statement> statements = {
      Same("select id from p where a = b or id = 2"),
      Same("select id from p where id = 2 or a = b"),
      Same("select id from p where a = b or b is null"),
      Same("select id from p where a = b or a <> 0"),
      Same("select id from p where a > b or v < 'y'"),
      Same("select id from p where v >= 'Y' or a = b"),
      Same("select id from p where a = b or v like 'Y%'"),
      Same("select id from p where a = b or v not like 'x'"),
      Same("select id from p where a < b or v like '%''%'"),
      Same("select id from p where a < b or v like '_'"),
      Same("select id from p where upper(v) = 'Y' or a = b"),
      Same("select id from p where lower(v) > 'x' or a = b"),
      Same("select id from p where a = b or a = '5'"),
      Same("select id from p where a = b or v = 'it''s'"),
      Same("select id from p where a = b or a >= 4.5"),
      Same("select id from p where a = b or a = 'nan'"),
      Same("select id from p where a = b or a < 'inf'"),
      Same("select id from p where a = b or a = '0x5'"),
      Same("select id from p where a = b or id like '8'"),
      Same("select id from p where a = b or v is not null and id > 3"),
      Condition({"a = b", "id > 1", "v = 'y'"}, {"and", "or"}),
      Condition({"v = 'x'", "a < b", "id > 1"}, {"or", "and"}),
      Condition({"a < b", "v like 'Y%'", "id is null"}, {"or", "or"}),
      Condition({"id > 4", "a = b", "b is null"}, {"and", "or"}),
      Condition({"id < 7", "a = b", "v = 'x'", "b > 3"}, {"and", "or", "and"}),
      Select({"p.id", "fk"}, {"p", "q"}, Same("p.id = q.fk or w = 2")),
      Select({"p.id", "fk"}, {"p", "q"}, Same("p.id = 1 or w = 2")),
      Select({"p.id", "fk"}, {"p", "q"}, Same("a = b or fk = 3")),
      Select({"p.id", "fk"}, {"p", "q"}, Same("w = 4 or a = b")),
      Condition({"fk = p.id", "a = b", "w > 4"}, {"and", "or"}),
      Condition({"a = b", "p.id = fk", "w > 1"}, {"or", "and"}),
      Condition({"w is null", "p.id = fk", "a < b"}, {"or", "and"}),
  };
  // Taken by value because an entry may be a bare condition, which is turned into a whole SELECT
  // before it runs.
  for (Statement statement : statements) {
    if (statement.ours.rfind("select", 0) != 0) {
      // A bare condition joins q only if it mentions fk, so one that uses w must name fk as well;
      // otherwise the SELECT is built over p alone and w is unknown.
      const bool joined = statement.ours.find("fk") != std::string::npos;
      statement = Select({joined ? "p.id" : "id"}, joined ? std::vector<std::string>{"p", "q"} : std::vector<std::string>{"p"},
                         statement);
    }
    ExpectSameRows(statement);
  }
}

// Every table has its "id": counting the rows of a join, or of each group
// of one, names no column that could be ambiguous.
TEST_F(SQLSelectDifferential, CountsJoinsOfTablesSharingAColumnName) {
  ASSERT_NO_FATAL_FAILURE(Open("shared.db",
      "create table t (id integer, note text);"
      "insert into t values (1, 'cash'), (2, 'bank'), (3, 'loans');"
      "create table u (id integer, t_id integer, amount integer);"
      "insert into u values (1, 1, 5), (2, 2, 7), (3, 1, 9), (4, 1, 2), (5, 9, 4);"));
  // The first join counts 4 rows, since the u row with t_id 9 has no partner. Grouped by note,
  // bank has 1 row, cash has 3 and loans does not appear. The join without a condition counts 3
  // times 5, 15 rows.
  const std::vector<Statement> statements = {
      Same("select count(*) from u, t where u.t_id = t.id"),
      {"select t.note, count(*) from t, u where u.t_id = t.id group by t.note",
       "select t.note, count(*) from t cross join u where u.t_id = t.id group by t.note order by t.note collate kq"},
      Same("select count(*), sum(u.amount) from t, u where u.t_id = t.id and t.id = 1"),
      Same("select count(*) from t, u"),
  };
  for (const Statement& statement : statements) {
    EXPECT_FALSE(ExpectSameRows(statement).empty()) << statement.theirs;
  }
}

// Names in UTF-8, as SQLite keeps every text: each character by its own
// rank, so that a name of another script never falls among Latin letters.
TEST_F(SQLSelectDifferential, UTF8NamesOrderByCharacter) {
  ASSERT_NO_FATAL_FAILURE(Open("names.db",
      "create table people (name text, n integer);"
      "insert into people values ('Adam', 1), ('Bob', 2), ('Eve', 3), ('日本', 4), ('Loans', 5), ('Zoe', 6),"
      " ('Çelik', 7), ('Émile', 8), ('Åsa', 9), ('Ødegaard', 10), ('Олег', 11), ('emu', 12), ('ζeta', 13),"
      " ('Ève', 14), ('Åsa', 15);"));
  // No tie-breaker is needed in SQLite's form: the only equal names are the two Åsa rows, and they
  // print alike.
  const Rows ordered = ExpectSameRows({"select name from people order by name",
                                       "select name from people order by name collate kq"});
  // The kq collation follows the run-time's own order, so agreement between the two sides cannot
  // show that order to be right. The list written out here does.
  EXPECT_EQ(ordered, (Rows{{"Adam"}, {"Åsa"}, {"Åsa"}, {"Bob"}, {"Çelik"}, {"Eve"}, {"Émile"}, {"Ève"}, {"emu"},
                           {"Loans"}, {"Ødegaard"}, {"Zoe"}, {"ζeta"}, {"Олег"}, {"日本"}}));
  const Rows groups = ExpectSameRows({"select name, sum(n) from people where n > 3 group by name",
                                      "select name, sum(n) from people where n > 3 group by name order by name collate kq"});
  // The condition drops Adam, Bob and Eve, which makes Åsa the first group, with 9 + 15 = 24.
  // Reading it with at(0) also throws on an empty result, before back() is reached, which must not
  // be called on one.
  EXPECT_EQ(groups.at(0), (std::vector<std::string>{"Åsa", "24"}));
  EXPECT_EQ(groups.back(), (std::vector<std::string>{"日本", "4"}));
}

TEST_F(SQLSelectDifferential, OwnEngineMatchesSQLite) {
  ASSERT_NO_FATAL_FAILURE(Open("differential.db", kTables));
  const std::vector<Statement> statements = AllStatements();
  EXPECT_GE(statements.size(), 200u);
  size_t nonEmpty = 0;
  for (const Statement& statement : statements) {
    // ExpectSameRows runs for every statement, and the count rises by one for each that selects a
    // row.
    nonEmpty += !ExpectSameRows(statement).empty();
  }
  // Whole-number form of "at least 80 percent": with 205 statements, 164 must select something. It
  // keeps changed table data from emptying most results unnoticed.
  EXPECT_GE(nonEmpty * 10, statements.size() * 8) << "most statements select something";
}

}  // namespace
}  // namespace kq::test
