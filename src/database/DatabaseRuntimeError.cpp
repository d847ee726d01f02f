#include "database/DatabaseRuntimeError.h"

#include "kernel/strings/ExportedStrings.h"
#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

void DatabaseSetRuntimeError(DatabaseObject* database, int32_t code, const std::string& message) {
  if (!database) return;
  database->errorCode = code;
  RuntimeUnlockString(database->errorMessage);
  database->errorMessage = StringFromBytes(message.data(), static_cast<uint32_t>(message.size()), kEncodingUTF8);
}

}  // namespace kq
