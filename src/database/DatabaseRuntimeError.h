// The run-time's own error of a database, which ErrorCode and ErrorMessage
// report before the engine's.
#pragma once

#include <cstdint>
#include <string>

#include "database/DatabaseObjects.h"

namespace kq {

// A change that the result cannot write, or a row it cannot delete: nothing
// was sent for it.
constexpr int32_t kDatabaseErrorUnwritable = 208;

// A statement or record that did not reach the engine: the database is not
// open, or its engine takes no SQL.
constexpr int32_t kDatabaseErrorNotSent = 209;

// Rows of a result that could not all be kept in temporary files (a full
// disk, a file past 4 GiB, memory): the result is not given.
constexpr int32_t kDatabaseErrorStorage = 207;
constexpr const char* kDatabaseStorageFailure = "Cannot keep the rows of the result: temporary storage failed";

// The message of a statement whose database was closed while it ran (code
// kDatabaseErrorNotSent): its rows are not given.
constexpr const char* kDatabaseClosedWhileRunning = "Cannot select: the database was closed while the statement ran";

// Stores the code and the message; nothing for a nil database.
void DatabaseSetRuntimeError(DatabaseObject* database, int32_t code, const std::string& message);

// The error the database reports now (the run-time's, else its engine's),
// its message in UTF-8; false when it reports none.
bool DatabaseReportedError(DatabaseObject* database, int32_t* code, std::string* message);

}  // namespace kq
