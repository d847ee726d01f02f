/*
 * Stores an error on a database object, and reads back the one its getters report as a code and
 * UTF-8 text.
 */
#include "database/DatabaseRuntimeError.h"

#include "database/DatabaseClass.h"
#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncoding.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

void DatabaseSetRuntimeError(DatabaseObject* database, int32_t code, const std::string& message) {
  if (!database) return;
  database->errorCode = code;
  RuntimeUnlockString(database->errorMessage);
  database->errorMessage = StringFromBytes(message.data(), static_cast<uint32_t>(message.size()), kEncodingUTF8);
}

bool DatabaseReportedError(DatabaseObject* database, int32_t* code, std::string* message) {
  *code = databaseErrorCodeGetter(database, 0);
  // The message keeps what it held before; only the code is written, as zero.
  if (*code == 0) return false;
  TULOstring text = databaseErrorStringGetter(database, 0);
  // The converted string has its own reference, so both are dropped below.
  TULOstring converted = ConvertStringEncoding(text, kEncodingUTF8);
  message->assign(reinterpret_cast<const char*>(StringBytes(&converted)), StringLength(converted));
  RuntimeUnlockString(converted);
  RuntimeUnlockString(text);
  return true;
}

}  // namespace kq
