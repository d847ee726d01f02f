// Checking a parsed statement's names against the engine's field schemas.
#pragma once

#include "database/SQLSelectParse.h"

namespace kq {

// Expands "*", finds the table of every column and places the keys. False
// when refused; the error code stays 0 for a select column no table has.
bool SQLValidateSelect(DatabaseObject* database, SQLStatement* statement, SQLError* error);

}  // namespace kq
