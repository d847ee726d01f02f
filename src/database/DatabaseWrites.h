// A count of the writes that applications send through any database: SQL
// executed, records inserted, rows updated or deleted through a result,
// transactions ended. A result that keeps rows it has shown forgets them
// once the count moves, as they may no longer be the tables'.
#pragma once

#include <cstdint>

namespace kq {

void DatabaseNoteWrite();
uint32_t DatabaseWriteCount();

}  // namespace kq
