/*
 * Ties the names in a parsed SELECT to the fields of its tables, writing what it finds into the
 * statement itself. SQLValidateSelect takes the FROM entries in order; for each, CheckTable walks
 * the table's schema cursor and offers every field name to ResolveItems and ResolveConditions,
 * which mark the matches. A name can be called unknown only after all tables have been read, so
 * those checks and the placing of the sort keys come last. The first failure fills the error and
 * stops the work, leaving the statement partly changed.
 */
#include "database/SQLSelectValidate.h"

#include "database/DatabaseClass.h"
#include "database/DatabaseCursor.h"
#include "database/DatabaseRuntimeError.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

std::string TextOf(TULOstring s) {
  return s ? std::string(reinterpret_cast<const char*>(StringBytes(&s)), StringLength(s)) : std::string();
}

// Returns false so that a caller can store the error and refuse in one expression.
bool Fail(SQLError* error, int32_t code, const std::string& message) {
  error->code = code;
  error->message = message;
  return false;
}

// The same alias twice names no table: a column reached through it could be
// either table's.
bool SharesAlias(const SQLStatement& statement, const SQLFromEntry& entry) {
  for (const SQLFromEntry& earlier : statement.from) {
    // Entries are told apart by address, so the entry must be an element of the statement's own
    // list. Only earlier ones count: of two equal aliases, the second is the one reported.
    if (&earlier == &entry) return false;
    if (SQLSameName(earlier.alias, entry.alias)) return true;
  }
  return false;
}

bool Ambiguous(SQLError* error, const std::string& column) {
  return Fail(error, 205, "Ambiguous column reference: " + column);
}

// Marks the items that name the field of this table; "*" items gain the
// field in front of them. COUNT(*) counts rows and reads no field: it is
// left as it stands, so that no table's field stands in for it.
bool ResolveItems(SQLStatement* statement, const SQLFromEntry& entry, const std::string& field, bool sharedAlias,
                  SQLError* error) {
  std::vector<SQLItem>& items = statement->items;
  for (size_t i = 0; i < items.size(); ++i) {
    SQLItem& item = items[i];
    const bool qualified = !item.qualifier.empty();
    // A field that came from a "*" is settled. Were it matched again, "SELECT * FROM a, b" with an
    // id in both tables would be refused as ambiguous.
    if (item.expanded || (qualified && !SQLSameName(item.qualifier, entry.alias))) continue;
    if (sharedAlias && (item.column == "*" || SQLSameName(item.column, field))) return Ambiguous(error, field);
    if (item.column == "*" && item.aggregate == kSQLCount) {
      item.found = true;
      continue;
    }
    if (item.column == "*") {
      SQLItem added;
      added.column = field;
      added.qualifier = item.qualifier;
      if (!qualified) added.resolved = entry.alias;
      added.found = true;
      added.expanded = true;
      // The "*" moves one place back and the extra step of i passes it, so fields keep their
      // schema order: [*] becomes [id, *], then [id, name, *]. The insertion may move the items,
      // so the reference to the current one must not be used afterwards.
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), added);
      ++i;
      continue;
    }
    if (!SQLSameName(item.column, field)) continue;
    if (!qualified) {
      // With an id in both a and b, table a leaves its alias here and table b then finds a
      // different one.
      if (!item.resolved.empty() && !SQLSameName(item.resolved, entry.alias)) return Ambiguous(error, field);
      item.resolved = entry.alias;
    }
    item.found = true;
  }
  return true;
}

// The comparisons of the WHERE tree, walked without recursion.
template <typename Visit>
bool EachComparison(SQLCondition* tree, Visit visit) {
  std::vector<SQLCondition*> pending{tree};
  while (!pending.empty()) {
    SQLCondition* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (node->kind == kSQLAnd || node->kind == kSQLOr) {
      // The right side is pushed first so that the left is visited first: the unknown column
      // reported is the leftmost one.
      pending.push_back(node->right);
      pending.push_back(node->left);
      continue;
    }
    if (!visit(node)) return false;
  }
  return true;
}

bool ResolveConditions(SQLStatement* statement, const SQLFromEntry& entry, const std::string& field,
                       bool sharedAlias, SQLError* error) {
  return EachComparison(statement->where, [&](SQLCondition* condition) {
    // The right side comes first because the left side's tests return early. In "a.id = b.id",
    // table a's id marks only the left column and table b's only the right.
    if (condition->rightIsColumn && SQLSameName(condition->value, field) &&
        (condition->rightQualifier.empty() || SQLSameName(condition->rightQualifier, entry.alias))) {
      if (condition->rightQualifier.empty()) {
        if (condition->rightFound && !SQLSameName(condition->rightResolvedTable, entry.alias))
          return Ambiguous(error, condition->value);
        condition->rightResolvedTable = entry.alias;
      }
      condition->rightFound = true;
    }
    if (!SQLSameName(condition->column, field)) return true;
    const bool qualified = !condition->qualifier.empty();
    if (qualified && !SQLSameName(condition->qualifier, entry.alias)) return true;
    if (sharedAlias) return Ambiguous(error, condition->column);
    if (qualified) {
      condition->resolved = true;
      return true;
    }
    if (!condition->resolvedTable.empty() && !SQLSameName(condition->resolvedTable, entry.alias))
      return Ambiguous(error, condition->column);
    condition->resolvedTable = entry.alias;
    condition->resolved = true;
    return true;
  });
}

// The engine's own error, when it reports one, ends the statement: a table
// it could not read (a file another program holds, say) is not a table it
// lacks.
bool EngineFailed(DatabaseObject* database, SQLError* error) {
  int32_t code = 0;
  std::string message;
  if (!DatabaseReportedError(database, &code, &message)) return false;
  Fail(error, code, message);
  return true;
}

bool CheckTable(DatabaseObject* database, SQLStatement* statement, const SQLFromEntry& entry, SQLError* error) {
  TULOstring table = StringFromBytes(entry.table.data(), static_cast<uint32_t>(entry.table.size()), kEncodingUTF8);
  auto* schema = reinterpret_cast<DatabaseCursorObject*>(databaseFieldSchema(database, table));
  RuntimeUnlockString(table);
  // The engine's error, if there is one, is already stored by the call; 202 is used only when the
  // engine reported nothing.
  if (!schema) return EngineFailed(database, error) ? false : Fail(error, 202, "Invalid table " + entry.table);
  const bool sharedAlias = SharesAlias(*statement, entry);
  bool ok = true;
  while (ok && !cursorEOFGetter(schema, 0)) {
    // Field names are read from column 0, so a schema cursor with no columns cannot be used.
    // Leaving by break, not return, still releases the schema below.
    if (!schema->cursor || !schema->cursor->columnCount || schema->cursor->columnCount(schema->handle) < 1) {
      ok = Fail(error, 203, "Internal validation error");
      break;
    }
    TULOstring name = CursorColumnText(schema, 0);
    // The text is copied out before the string's reference is given up.
    const std::string field = TextOf(name);
    RuntimeUnlockString(name);
    ok = ResolveItems(statement, entry, field, sharedAlias, error) &&
         ResolveConditions(statement, entry, field, sharedAlias, error);
    cursorMoveNext(schema);
  }
  RuntimeUnlockObject(&schema->header);
  // Nothing named the second table, yet conditions on the first would reach it too.
  if (ok && sharedAlias) ok = Fail(error, 201, "Invalid table name");
  return ok;
}

}  // namespace

bool SQLValidateSelect(DatabaseObject* database, SQLStatement* statement, SQLError* error) {
  for (const SQLFromEntry& entry : statement->from)
    if (!CheckTable(database, statement, entry, error)) return false;
  std::vector<SQLItem>& items = statement->items;
  for (size_t i = 0; i < items.size();) {
    // A plain "*" has been replaced by its fields. One inside an aggregate stays: COUNT(*) was
    // marked as found, while the others never are and fail the next check.
    if (items[i].column == "*" && items[i].aggregate == kSQLPlain)
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  for (const SQLItem& item : items)
    if (!item.found) return Fail(error, 206, "Unknown column: " + item.column);
  SQLCondition* unknown = nullptr;
  // Returning false ends the walk at the first unresolved comparison; the captured pointer carries
  // it out.
  EachComparison(statement->where, [&](SQLCondition* condition) {
    if (condition->resolved) return true;
    unknown = condition;
    return false;
  });
  if (unknown) return Fail(error, 206, "Unknown column: " + unknown->column);
  // A right-hand name that no table has would compare with nothing at all.
  EachComparison(statement->where, [&](SQLCondition* condition) {
    if (!condition->rightIsColumn || condition->rightFound) return true;
    unknown = condition;
    return false;
  });
  if (unknown) return Fail(error, 206, "Unknown column: " + unknown->value);
  // The count is final only now that each "*" is expanded. With three fields from "*" and one
  // hidden item there are four items and three visible: positions 0 to 2 pass, and 3 is refused.
  const int32_t visible = static_cast<int32_t>(items.size()) - statement->hiddenCount;
  int32_t nextHidden = visible;
  // A position of -1 takes the next hidden item, so hidden items must stand in the order of the
  // keys that use them.
  for (SQLSortKey& key : statement->keys) {
    if (key.position == -1)
      key.position = nextHidden++;
    else if (key.position >= visible)
      return Fail(error, 201, "Invalid column index");
  }
  return true;
}

}  // namespace kq
