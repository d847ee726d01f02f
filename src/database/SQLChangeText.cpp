#include "database/SQLChangeText.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "database/DatabaseClass.h"
#include "database/DatabaseRuntimeError.h"
#include "database/DatabaseWrites.h"
#include "database/DatabaseValues.h"
#include "database/SQLSelectStatement.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {
namespace {

std::string BytesOf(TULOstring s) {
  return s ? std::string(reinterpret_cast<const char*>(StringBytes(&s)), StringLength(s)) : std::string();
}

std::string Doubled(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '\'') doubled += '\'';
  }
  return doubled;
}

// Statements reach engines in UTF-8, the encoding engines work in: no entry
// of an engine's record tells of another, and an engine that reads the
// statement's bytes, as most do, would store another encoding's bytes as
// they are, for UTF-8 that is not.
constexpr TextEncodingCode kStatementEncoding = kEncodingUTF8;

// The text's bytes in the statement's encoding; bytes of no stated encoding
// go as they are.
std::string StatementBytes(TULOstring text) {
  TULOstring converted = ConvertStringEncoding(text, kStatementEncoding);
  std::string bytes = BytesOf(converted);
  RuntimeUnlockString(converted);
  return bytes;
}

std::string QuotedBytes(const std::string& bytes) { return "'" + Doubled(bytes) + "'"; }

// Whether the bytes are what their encoding says they are: ASCII below 0x80,
// UTF-8 well formed between its NULs. Other encodings take any bytes.
bool HoldsItsEncoding(const std::string& bytes, TextEncodingCode encoding) {
  if (encoding == kEncodingASCII)
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
  if (encoding != kEncodingUTF8) return true;
  for (size_t start = 0; start <= bytes.size();) {
    size_t end = bytes.find('\0', start);
    if (end == std::string::npos) end = bytes.size();
    if (!g_utf8_validate(bytes.data() + start, static_cast<gssize>(end - start), nullptr)) return false;
    start = end + 1;
  }
  return true;
}

// Bytes kept as they are, that no conversion may touch: a blob's, and those
// that hold a NUL and are no text of their encoding (a picture's JPEG bytes,
// bytes of no stated encoding). A text that holds a NUL stays a text.
bool IsRawBinary(TULOstring value, int32_t type) {
  if (type == kDBBlob) return true;
  if (!value || (value->encoding != kEncodingUnspecified && !HoldsASCIIUnchanged(value->encoding))) return false;
  const std::string bytes = BytesOf(value);
  if (bytes.find('\0') == std::string::npos) return false;
  return value->encoding == kEncodingUnspecified || !HoldsItsEncoding(bytes, value->encoding);
}

// Bytes as a hex blob literal, which SQL engines read back whole.
std::string HexLiteral(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string literal = "X'";
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    literal += kDigits[byte >> 4];
    literal += kDigits[byte & 0xf];
  }
  return literal + "'";
}

// A text quoted in the statement's encoding. Bytes that hold a NUL, at which
// an engine reading the statement as text would end the value and the
// statement with it, go whole in hex: raw bytes as they are, a blob; a
// text's in the statement's encoding, cast back to the text it is.
std::string ValueLiteral(TULOstring value, int32_t type) {
  if (IsRawBinary(value, type)) return HexLiteral(BytesOf(value));
  const std::string bytes = StatementBytes(value);
  return bytes.find('\0') == std::string::npos ? QuotedBytes(bytes) : "CAST(" + HexLiteral(bytes) + " AS TEXT)";
}

// A name between brackets, a "]" inside doubled, so that no name ends early.
std::string Bracketed(const std::string& name) {
  std::string bracketed = "[";
  for (char c : name) bracketed += c == ']' ? "]]" : std::string(1, c);
  return bracketed + "]";
}

// Letters, digits and "_", not a digit first: a name every engine reads as it is.
bool IsPlainName(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// A plain name as it is; any other between brackets, as in the update text.
std::string InsertName(TULOstring name) {
  const std::string bytes = StatementBytes(name);
  return IsPlainName(bytes) ? bytes : Bracketed(bytes);
}

// A number column's value as an engine reads it: a number as written (an
// empty text leaves its place empty), an infinity in the form SQL engines
// read back as one, NaN, which no engine holds, as NULL; a text that is no
// number goes quoted, as a text.
std::string NumberLiteral(TULOstring value) {
  const std::string text = StatementBytes(value);
  if (text.empty()) return text;
  double number = 0;
  const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), number);
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return QuotedBytes(text);
  if (std::isnan(number)) return "NULL";
  return std::isinf(number) ? SQLInfinityText(number < 0) : text;
}

TULOstring Text(const std::string& text) { return StringFromBytes(text.data(), text.size(), kStatementEncoding); }

bool IsNumberType(int32_t type) { return type == kDBInt32 || type == kDBInt64 || type == kDBDouble; }

char* CopyOf(const char* bytes, uint32_t length) {
  char* copy = new char[length ? length : 1];
  if (length) std::memcpy(copy, bytes, length);
  return copy;
}

void FreeUpdates(DatabaseUpdateNode* updates) {
  while (DatabaseUpdateNode* node = updates) {
    updates = node->next;
    delete[] node->qualifiedName;
    delete[] node->condition;
    RuntimeUnlockString(node->value);
    delete node;
  }
}

// The changes to write, copied: an engine that closes the database from
// inside an origin entry closes the result, whose list goes with it.
std::vector<std::pair<int32_t, TULOstring>> HeldChanges(const DatabaseChangeNode* changes) {
  std::vector<std::pair<int32_t, TULOstring>> held;
  for (const DatabaseChangeNode* change = changes; change; change = change->next)
    held.emplace_back(change->column, RuntimeLockString(change->value));
  return held;
}

// The located changes, oldest first; changes the engine cannot locate are
// left out, and *whole tells whether there were any. An engine that closed
// the database from inside the origin entry is asked nothing more, and what
// that call answered is not read: the close freed it.
DatabaseUpdateNode* LocatedChanges(DatabaseObject* database, EngineHandle handle, CursorColumnOriginEntry origin,
                                   const DatabaseChangeNode* changes, bool* whole) {
  DatabaseUpdateNode* updates = nullptr;
  *whole = origin != nullptr;
  if (!origin) return nullptr;
  const EngineHandle connection = database->handle;
  std::vector<std::pair<int32_t, TULOstring>> held = HeldChanges(changes);
  for (const auto& [column, value] : held) {
    const char* name = nullptr;
    const char* condition = nullptr;
    uint32_t nameLength = 0, conditionLength = 0;
    const uint8_t located = origin(handle, column, &name, &nameLength, &condition, &conditionLength);
    if (database->engineClosed || database->handle != connection) {
      *whole = false;
      FreeUpdates(updates);
      updates = nullptr;
      break;
    }
    if (!located || (!name && nameLength) || (!condition && conditionLength)) {
      *whole = false;
      continue;
    }
    updates = new DatabaseUpdateNode{updates,         CopyOf(name, nameLength),           nameLength,
                                     CopyOf(condition, conditionLength), conditionLength, RuntimeLockString(value)};
  }
  for (const auto& change : held) RuntimeUnlockString(change.second);
  return updates;
}

struct StatementGroup {
  std::string table;
  std::string condition;
  std::vector<const DatabaseUpdateNode*> changes;
};

std::string ColumnOf(const DatabaseUpdateNode* node) {
  const std::string qualified(node->qualifiedName, node->qualifiedNameLength);
  const size_t bang = qualified.find('!');
  return bang == std::string::npos ? std::string() : qualified.substr(bang + 1);
}

// One UPDATE per table and row, newest group first.
void SendStatements(DatabaseObject* database, const DatabaseUpdateNode* updates) {
  std::vector<StatementGroup> groups;  // oldest first
  for (const DatabaseUpdateNode* node = updates; node; node = node->next) {
    const std::string qualified(node->qualifiedName, node->qualifiedNameLength);
    const std::string table = qualified.substr(0, qualified.find('!'));
    const std::string condition(node->condition, node->conditionLength);
    StatementGroup* group = nullptr;
    for (StatementGroup& candidate : groups)
      if (SQLSameName(candidate.table, table) && candidate.condition == condition) group = &candidate;
    if (!group) group = &groups.emplace_back(StatementGroup{table, condition, {}});
    group->changes.push_back(node);
  }
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    std::string assignments;
    for (const DatabaseUpdateNode* node : group->changes) {
      if (!assignments.empty()) assignments += ", ";
      assignments += Bracketed(ColumnOf(node));
      assignments += node->value ? " = " + ValueLiteral(node->value, kDBText) : " = NULL";
    }
    const std::string text = "UPDATE " + Bracketed(group->table) + " SET " + assignments + " WHERE " + group->condition;
    TULOstring statement = Text(text);
    databaseSQLExecute(database, statement);
    RuntimeUnlockString(statement);
  }
}

// Whether the database can take the update list: through its update-rows
// entry, or as text through its SQL-execute entry on a live connection.
bool CanWriteUpdates(DatabaseObject* database) {
  DatabaseEngineRecord* engine = database->engine;
  if (!engine || !database->handle || database->engineClosed) return false;
  return engine->updateRows || (engine->sqlExecute && database->open);
}

}  // namespace

void SQLWriteLocatedChanges(DatabaseObject* database, EngineHandle handle, CursorColumnOriginEntry origin,
                            const DatabaseChangeNode* changes) {
  // Held, as a close from inside an engine entry may release the last reference.
  RuntimeLockObject(&database->header);
  bool whole = false;
  DatabaseUpdateNode* updates = LocatedChanges(database, handle, origin, changes, &whole);
  const bool writable = CanWriteUpdates(database);
  if (updates && writable) {
    if (database->engine->updateRows)
      database->engine->updateRows(database->handle, updates);
    else
      SendStatements(database, updates);
  }
  FreeUpdates(updates);
  // What could not be sent is not passed off as written.
  if (!whole || !writable)
    DatabaseSetRuntimeError(database, kDatabaseErrorUnwritable, "Cannot update: a changed field cannot be written to its table");
  RuntimeUnlockObject(&database->header);
}

// The literal keeps the value's encoding where that holds the quotes as
// they are; it goes to the application, which puts it into its statements.
TULOstring SQLQuoteLiteral(TULOstring value) {
  const TextEncodingCode own = value ? value->encoding : kEncodingASCII;
  const TextEncodingCode code = own != kEncodingUnspecified && HoldsASCIIUnchanged(own) ? own : kStatementEncoding;
  TULOstring converted = ConvertStringEncoding(value, code);
  const std::string quoted = QuotedBytes(BytesOf(converted));
  RuntimeUnlockString(converted);
  return StringFromBytes(quoted.data(), quoted.size(), code);
}

TULOstring SQLInsertText(TULOstring table, const DatabaseColumnNode* columns) {
  std::string names, values;
  for (const DatabaseColumnNode* node = columns; node; node = node->next) {
    if (node != columns) {
      names += ",";
      values += ",";
    }
    names += InsertName(node->name);
    values += IsNumberType(node->type) && !IsRawBinary(node->value, node->type) ? NumberLiteral(node->value)
                                                                                : ValueLiteral(node->value, node->type);
  }
  return Text("insert into " + InsertName(table) + "(" + names + ") values (" + values + ")");
}

// The run-time's error is cleared first, so that it tells of this update
// only. Past the last row there is no row to write, whatever entries the
// engine has: the changes are refused.
void cursorUpdate(DatabaseCursorObject* cursor) {
  if (!cursor || !cursor->editing) return;
  if (cursor->changes && cursor->cursor && cursor->handle) {
    if (cursor->database) cursor->database->errorCode = 0;
    if (!cursor->eof) DatabaseNoteWrite();
    if (cursor->eof)
      DatabaseSetRuntimeError(cursor->database, kDatabaseErrorUnwritable, "Cannot update: there is no current row");
    else if (cursor->cursor->update)
      cursor->cursor->update(cursor->handle, cursor->changes);
    else if (cursor->database)
      SQLWriteLocatedChanges(cursor->database, cursor->handle, cursor->cursor->columnOrigin, cursor->changes);
  }
  cursor->editing = 0;
}

}  // namespace kq
