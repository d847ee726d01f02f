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

// Stores the code and the message; nothing for a nil database.
void DatabaseSetRuntimeError(DatabaseObject* database, int32_t code, const std::string& message);

}  // namespace kq
