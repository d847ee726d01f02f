/*
 * Parses a SELECT by recursive descent, one method per clause or part, filling the caller's
 * statement as the tokens are read. Methods often read one token too many to learn where their
 * part ends, then put it back or pass it on, so each caller starts on the first token that is not
 * yet used. The first failure sets the error and returns false up through all callers, leaving the
 * statement partly filled. Columns that only a key needs are added as hidden items at the end of
 * the select list. Whether tables and columns exist is not asked here.
 */
#include "database/SQLSelectParse.h"

#include "database/SQLSelectTokens.h"

namespace kq {
namespace {

constexpr int32_t kSyntax = 200;
constexpr int32_t kRefused = 201;
// Keys of one statement, its GROUP BY key with them.
constexpr size_t kMaxSortKeys = 32;
// Changes between AND and OR in one WHERE.
constexpr int32_t kMaxConditionNesting = 1000;

bool Is(const std::string& token, const char* keyword) { return SQLSameName(token, keyword); }

bool EndsFromList(const std::string& token) {
  // An empty token is the end of the text, which ends the list as a clause word does.
  return token.empty() || Is(token, "where") || Is(token, "order") || Is(token, "group");
}

bool AllDigits(const std::string& token) {
  // Without this test the end of the text would pass as a number and reach std::stoi, which throws
  // on it.
  if (token.empty()) return false;
  for (char c : token)
    if (c < '0' || c > '9') return false;
  return true;
}

class Parser {
 public:
  Parser(const std::string& sql, SQLStatement* statement, SQLError* error)
      : mTokens(sql), mStatement(statement), mError(error) {}

  // A literal or name left open took the rest of the text into itself, so
  // whatever was read of it is not the statement written.
  bool Statement() {
    const bool parsed = Clauses();
    // Tested after the clauses whether they parsed or not, so this message replaces one that the
    // swallowed text caused.
    if (mTokens.Unterminated()) return Fail(kSyntax, "Unterminated quote or bracket");
    return parsed;
  }

 private:
  bool Clauses() {
    if (!Is(mTokens.Next(), "select")) return Fail(kSyntax, "Expected 'SELECT'");
    if (!SelectList() || !FromList()) return false;
    std::string token = mTokens.Next();
    if (Is(token, "where")) {
      if (!Where()) return false;
      token = mTokens.Next();
    }
    const bool ordered = Is(token, "order");
    if (ordered) {
      if (!OrderBy()) return false;
      token = mTokens.Next();
    }
    if (Is(token, "group")) {
      // An ORDER BY before GROUP BY is read in full first, so an error inside it is reported
      // rather than this one. The accepted order, GROUP BY and then ORDER BY, is handled within
      // GroupBy.
      if (ordered) return Fail(kRefused, "ORDER BY can't be used in conjunction with GROUP BY");
      return GroupBy();
    }
    return Ended(token);
  }

  bool Fail(int32_t code, const std::string& message) {
    mError->code = code;
    mError->message = message;
    // The constant false lets callers write "return Fail(...)" or "condition || Fail(...)".
    return false;
  }

  // Words after the last clause would change what the statement means had
  // they been read, so they are refused rather than dropped.
  bool Ended(const std::string& token) { return token.empty() || Fail(kSyntax, "Expecting ','"); }

  // column, or table "." column; the first must be an identifier.
  bool ColumnReference(SQLItem* item, const char* firstError, const char* secondError) {
    const std::string first = mTokens.Next();
    if (!SQLIsValidIdentifier(first)) return Fail(kRefused, firstError);
    if (mTokens.Next() != ".") {
      // The token after a bare column, such as a comma, "desc" or ")", is the caller's to read.
      mTokens.PutBack();
      item->column = first;
      return true;
    }
    item->qualifier = first;
    item->column = mTokens.Next();
    return SQLIsValidIdentifier(item->column) || Fail(kRefused, secondError);
  }

  // Item has already read the name and the "(". The item's column is the argument, so avg(t.price)
  // leaves qualifier t and column price, and the closing ")" is read at the end for both forms.
  bool Aggregate(const std::string& function, SQLItem* item) {
    if (Is(function, "count")) {
      if (mTokens.Next() != "*") return Fail(kRefused, "Only COUNT(*) supported");
      item->column = "*";
      item->aggregate = kSQLCount;
    } else {
      static const struct {
        const char* name;
        int32_t kind;
      } kFunctions[] = {{"avg", kSQLAvg}, {"sum", kSQLSum}, {"min", kSQLMin}, {"max", kSQLMax}};
      for (const auto& candidate : kFunctions)
        if (Is(function, candidate.name)) item->aggregate = candidate.kind;
      if (item->aggregate == kSQLPlain) return Fail(kRefused, "Unsupported SELECT function");
      if (!ColumnReference(item, "Invalid column/table name", "Invalid column name")) return false;
    }
    // SQLRunOwnSelect folds the rows into groups when this is set, even without a GROUP BY.
    mStatement->hasAggregate = true;
    return mTokens.Next() == ")" || Fail(kSyntax, "Expected ')'");
  }

  bool Item() {
    SQLItem item;
    const std::string first = mTokens.Next();
    // The second token decides the form: "(" makes the first a function, "." makes it a table, and
    // anything else goes back and leaves the first as a column or "*".
    const std::string following = mTokens.Next();
    if (following == "(") {
      if (!Aggregate(first, &item)) return false;
    } else if (following == ".") {
      item.qualifier = first;
      item.column = mTokens.Next();
      if (item.column != "*" && !SQLIsValidIdentifier(item.column)) return Fail(kRefused, "Invalid column name");
    } else {
      mTokens.PutBack();
      if (first != "*" && !SQLIsValidIdentifier(first)) return Fail(kRefused, "Invalid column/table name");
      item.column = first;
    }
    mStatement->items.push_back(item);
    return true;
  }

  bool SelectList() {
    for (;;) {
      if (!Item()) return false;
      const std::string separator = mTokens.Next();
      // The word "from" is used up here, so FromList starts directly on the first table name.
      if (Is(separator, "from")) return true;
      if (separator != ",") return Fail(kSyntax, "Expecting ','");
    }
  }

  bool FromList() {
    for (;;) {
      SQLFromEntry entry;
      // A table without an alias is its own alias, so "from a, b x" gives the entries a as a and b
      // as x.
      entry.table = entry.alias = mTokens.Next();
      mStatement->from.push_back(entry);
      std::string token = mTokens.Next();
      if (token == ",") continue;
      if (EndsFromList(token)) {
        mTokens.PutBack();
        return true;
      }
      if (!SQLIsValidIdentifier(token)) return Fail(kRefused, "Invalid table name");
      mStatement->from.back().alias = token;
      token = mTokens.Next();
      // An alias is taken only on the last table: "from a, b x" is read, "from a x, b" is refused.
      if (token == ",") return Fail(kRefused, "Invalid table name");
      if (!EndsFromList(token)) return Fail(kSyntax, "Expecting ','");
      mTokens.PutBack();
      return true;
    }
  }

  // An optional table before "."; the column must be an identifier.
  bool ConditionColumn(std::string* qualifier, std::string* column) {
    *column = mTokens.Next();
    if (!SQLIsValidIdentifier(*column)) return Fail(kRefused, "Invalid column/table identifier");
    if (mTokens.Next() != ".") {
      mTokens.PutBack();
      return true;
    }
    *qualifier = *column;
    *column = mTokens.Next();
    return SQLIsValidIdentifier(*column) || Fail(kRefused, "Invalid column/table identifier");
  }

  bool Operator(SQLCondition* condition) {
    static const struct {
      const char* text;
      int32_t kind;
    } kOperators[] = {{"=", kSQLEqual}, {"<", kSQLLess}, {">", kSQLGreater}, {"<=", kSQLLessOrEqual},
                      {">=", kSQLGreaterOrEqual}, {"<>", kSQLNotEqual}, {"LIKE", kSQLLike}};
    const std::string token = mTokens.Next();
    for (const auto& candidate : kOperators) {
      if (!Is(token, candidate.text)) continue;
      condition->kind = candidate.kind;
      return true;
    }
    if (Is(token, "NOT")) {
      const std::string next = mTokens.Next();
      condition->kind = kSQLNotLike;
      return Is(next, "LIKE") || Fail(kRefused, "Invalid operator " + next);
    }
    // What is left is IS NULL or IS NOT NULL. The kind is set to the first and changed once NOT is
    // seen.
    if (!Is(token, "IS")) return Fail(kRefused, "Invalid operator " + token);
    const std::string next = mTokens.Next();
    condition->kind = kSQLIsNull;
    if (Is(next, "NULL")) return true;
    if (!Is(next, "NOT")) return Fail(kRefused, "Invalid operator " + next);
    condition->kind = kSQLIsNotNull;
    return Is(mTokens.Next(), "NULL") || Fail(kRefused, "Invalid operator NOT");
  }

  bool Value(SQLCondition* condition) {
    // The null tests have no right-hand side, so no token may be read here: it would be the joiner
    // or the next clause's word.
    if (condition->kind == kSQLIsNull || condition->kind == kSQLIsNotNull) return true;
    const std::string token = mTokens.Next();
    if (SQLIsQuoted(token)) {
      // Drops the quote at each end: a token of 5 characters, 'abc', keeps the 3 from place 1.
      condition->value = token.substr(1, token.size() - 2);
      return true;
    }
    if (condition->kind == kSQLLike || condition->kind == kSQLNotLike)
      return Fail(kRefused, "Quotes expected after LIKE operation");
    if (SQLIsNumber(token)) {
      // A number is kept as its text, like a quoted value.
      condition->value = token;
      return true;
    }
    if (!SQLIsValidIdentifier(token)) return Fail(kRefused, "Invalid column/table identifier");
    // Goes back so that ConditionColumn can read it again, along with a "." and a column that may
    // follow.
    mTokens.PutBack();
    condition->rightIsColumn = true;
    return ConditionColumn(&condition->rightQualifier, &condition->value);
  }

  bool Comparison(SQLCondition* condition) {
    const std::string first = mTokens.Next();
    const bool upper = Is(first, "upper");
    if (upper || Is(first, "lower")) {
      // 2 stands for upper and 3 for lower. The function applies to the left-hand column alone.
      condition->function = upper ? 2 : 3;
      if (mTokens.Next() != "(") return Fail(kSyntax, "Expected '('");
      if (!ConditionColumn(&condition->qualifier, &condition->column)) return false;
      if (mTokens.Next() != ")") return Fail(kSyntax, "Expected ')'");
    } else {
      mTokens.PutBack();
      if (!ConditionColumn(&condition->qualifier, &condition->column)) return false;
    }
    return Operator(condition) && Value(condition);
  }

  // Comparisons joined by AND and OR, each joining its comparison with all
  // that follows; built in a loop, so long chains need no deep recursion.
  // A run of one joiner reaches engines balanced, but each change between
  // AND and OR nests one level deeper, which no engine takes without end.
  bool Where() {
    // The slot is the place where the next part of the tree goes: the root at first, then the
    // right side of the newest node. So "a = 1 and b = 2 or c = 3" becomes AND(a = 1, OR(b = 2, c
    // = 3)), with no precedence between the joiners.
    SQLCondition** slot = &mStatement->where;
    int32_t lastJoiner = -1;
    int32_t nesting = 0;
    for (;;) {
      auto* comparison = new SQLCondition();
      if (!Comparison(comparison)) {
        // The comparison is not in the tree yet, so nothing else would free it.
        delete comparison;
        return false;
      }
      const std::string joiner = mTokens.Next();
      const bool isAnd = Is(joiner, "and");
      if (!isAnd && !Is(joiner, "or")) {
        mTokens.PutBack();
        *slot = comparison;
        return true;
      }
      const int32_t kind = isAnd ? kSQLAnd : kSQLOr;
      // The first joiner counts as a change too: "a and b and c or d", each letter a comparison,
      // has a nesting of 2. On refusal the comparison is still put in the tree, so that it is not
      // lost.
      if (kind != lastJoiner && ++nesting > kMaxConditionNesting) {
        *slot = comparison;
        return Fail(kRefused, "statement too complex");
      }
      lastJoiner = kind;
      auto* node = new SQLCondition();
      node->kind = kind;
      node->left = comparison;
      *slot = node;
      slot = &node->right;
    }
  }

  // A hidden item at the end of the select list, and a key to it.
  void AddHiddenKey(SQLItem item, bool descending) {
    // The key gets position -1 because the column has no written position. The hidden count tells
    // how many items at the end of the list are not part of the result the caller sees.
    mStatement->items.push_back(item);
    ++mStatement->hiddenCount;
    mStatement->keys.push_back({-1, descending});
  }

  bool OrderBy() {
    if (!Is(mTokens.Next(), "by")) return Fail(kSyntax, "Expecting 'BY'");
    for (;;) {
      const std::string token = mTokens.Next();
      SQLItem hidden;
      const bool byPosition = AllDigits(token);
      if (!byPosition) {
        mTokens.PutBack();
        const char* error = mStatement->keys.empty() ? "Invalid ORDER BY column" : "Invalid column index";
        if (!ColumnReference(&hidden, error, error)) return false;
      }
      std::string next = mTokens.Next();
      const bool descending = Is(next, "desc");
      if (descending || Is(next, "asc")) next = mTokens.Next();
      // A group key is already in the list when GroupBy calls this, so it leaves room for 31 more.
      if (mStatement->keys.size() >= kMaxSortKeys) return Fail(kRefused, "Too many ORDER BY keys");
      if (byPosition) {
        // Beyond any select list: refused once the list is known.
        const int32_t position = token.size() > 9 ? -1 : std::stoi(token) - 1;
        // Written positions count from 1 and are stored from 0, so "2" becomes 1. "0" would become
        // -1, the mark of a hidden key, and so is stored as INT32_MAX. Ten digits or more might
        // not fit an int32_t and are never converted; nine always fit.
        mStatement->keys.push_back({position < 0 ? INT32_MAX : position, descending});
      } else {
        AddHiddenKey(hidden, descending);
      }
      if (next != ",") {
        mTokens.PutBack();
        return true;
      }
    }
  }

  bool GroupBy() {
    if (!Is(mTokens.Next(), "by")) return Fail(kSyntax, "Expecting 'BY'");
    SQLItem hidden;
    if (!ColumnReference(&hidden, "Invalid GROUP BY column", "Invalid GROUP BY column")) return false;
    const std::string token = mTokens.Next();
    if (token == ",") return Fail(kRefused, "Only single GROUP BY columns currently supported");
    // Added before any ORDER BY is read, so the group key is the first of the keys;
    // SQLSelectRun.cpp takes the front one to form the groups and the others to order them.
    AddHiddenKey(hidden, false);
    mStatement->grouped = true;
    if (!Is(token, "order")) return Ended(token);
    // Keys after the group key order the groups.
    return OrderBy() && Ended(mTokens.Next());
  }

  SQLTokenizer mTokens;
  SQLStatement* mStatement;
  SQLError* mError;
};

}  // namespace

bool SQLParseSelect(const std::string& sql, SQLStatement* statement, SQLError* error) {
  return Parser(sql, statement, error).Statement();
}

}  // namespace kq
