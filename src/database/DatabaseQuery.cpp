#include "database/DatabaseQuery.h"

#include <string>

#include "database/DatabaseClass.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"
#include "ui/DataBindingInterfaces.h"

namespace kq {
namespace {

std::string BytesOf(TULOstring s) {
  return s ? std::string(reinterpret_cast<const char*>(StringBytes(&s)), StringLength(s)) : std::string();
}

// The text's bytes in the encoding, with one reference dropped on the way.
std::string BytesIn(TULOstring text, TextEncodingCode encoding) {
  TULOstring converted = ConvertStringEncoding(text, encoding);
  std::string bytes = BytesOf(converted);
  RuntimeUnlockString(converted);
  return bytes;
}

// The statement with every "%1" replaced by the parameter, unquoted, both
// in one encoding: the statement's when the parameter shares it, else UTF-8.
TULOstring StatementText(DatabaseQueryObject* query) {
  const TextEncodingCode own = StringEncoding(query->sqlQuery);
  const TextEncodingCode encoding =
      !query->parameter || StringEncoding(query->parameter) == own ? own : kEncodingUTF8;
  const std::string statement = BytesIn(query->sqlQuery, encoding);
  const std::string parameter = BytesIn(query->parameter, encoding);
  std::string text;
  for (size_t at = 0; at < statement.size();) {
    const size_t mark = statement.find("%1", at);
    if (mark == std::string::npos) {
      text += statement.substr(at);
      break;
    }
    text += statement.substr(at, mark - at) + parameter;
    at = mark + 2;
  }
  return StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), encoding);
}

void ReleaseResult(DatabaseQueryObject* query) {
  ScrollableCursorObject* result = query->result;
  query->result = nullptr;
  if (result) RuntimeUnlockObject(&result->header);
}

void FireQueryComplete(DatabaseQueryObject* query) {
  using Handler = void (*)(RuntimeObjectHeader*);
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(&query->header, DatabaseQueryCompleteHook()));
  if (handler) handler(&query->header);
}

// The query's rows copied whole; nil when there are none to give or they
// could not all be kept (the error then set on the database).
ScrollableCursorObject* RunCopy(DatabaseQueryObject* query) {
  DatabaseObject* database = query->database;
  if (!database || StringLength(query->sqlQuery) == 0) return nullptr;
  RuntimeLockObject(&database->header);
  TULOstring text = StatementText(query);
  auto* rows = reinterpret_cast<DatabaseCursorObject*>(databaseSQLSelect(database, text));
  RuntimeUnlockString(text);
  ScrollableCursorObject* copy = nullptr;
  if (rows) {
    copy = reinterpret_cast<ScrollableCursorObject*>(ObjectDefinitionNewInstance(ScrollableCursorClassDefinition()));
    if (!ScrollableCursorFill(copy, rows)) {
      RuntimeUnlockObject(&copy->header);
      copy = nullptr;
    }
    RuntimeUnlockObject(&rows->header);
  }
  RuntimeUnlockObject(&database->header);
  return copy;
}

}  // namespace

// A Thread (or a plug-in's task) may run the query again, or drop it, while
// the rows are copied: the copy is built apart and takes the result's place
// only once whole, so that no run frees the rows another is building.
void databaseQueryRunQuery(DatabaseQueryObject* query) {
  if (!query) return;
  RuntimeLockObject(&query->header);
  query->ran = 1;
  ScrollableCursorObject* copy = RunCopy(query);
  ReleaseResult(query);
  query->result = copy;
  if (!query->notificationsHeld) NotifyListDataReceivers(query->receivers);
  FireQueryComplete(query);
  RuntimeUnlockObject(&query->header);
}

int32_t databaseQueryGetCount(DatabaseQueryObject* query) {
  if (!query) return 0;
  if (!query->ran) {
    ++query->notificationsHeld;
    databaseQueryRunQuery(query);
    --query->notificationsHeld;
  }
  return query->result ? scrollableCursorGetCount(query->result) : 0;
}

RuntimeObjectHeader* databaseQueryGetRow(DatabaseQueryObject* query, int32_t v) {
  return query && query->result ? scrollableCursorGetRow(query->result, v) : nullptr;
}

void databaseQueryAddLDNR(DatabaseQueryObject* query, RuntimeObjectHeader* receiver) {
  if (query) ObjectListAdd(&query->receivers, receiver);
}

void databaseQueryRemoveLDNR(DatabaseQueryObject* query, RuntimeObjectHeader* receiver) {
  if (query) ObjectListRemove(&query->receivers, receiver);
}

void databaseQuerySetParameter(DatabaseQueryObject* query, TULOstring text) {
  if (!query) return;
  RuntimeLockUnlockStrings(text, query->parameter);
  query->parameter = text;
  databaseQueryRunQuery(query);
}

void databaseQueryDestructor(DatabaseQueryObject* query) {
  if (query->database) RuntimeUnlockObject(&query->database->header);
  query->database = nullptr;
  RuntimeUnlockString(query->sqlQuery);
  query->sqlQuery = nullptr;
  RuntimeUnlockString(query->parameter);
  query->parameter = nullptr;
  ReleaseResult(query);
  ObjectListClear(&query->receivers);
}

}  // namespace kq
