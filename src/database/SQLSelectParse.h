// Parsing a SELECT statement of the run-time's own engine.
#pragma once

#include <cstdint>
#include <string>

#include "database/SQLSelectStatement.h"

namespace kq {

struct SQLError {
  int32_t code = 0;  // 0: none
  std::string message;
};

// False with the error set when the statement is refused.
bool SQLParseSelect(const std::string& sql, SQLStatement* statement, SQLError* error);

}  // namespace kq
