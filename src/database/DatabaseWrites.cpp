/*
 * Keeps an atomic count of writes, raised before the SQL joins are told of each.
 */
#include "database/DatabaseWrites.h"

#include <atomic>

#include "database/SQLJoinCursor.h"

namespace kq {
namespace {

std::atomic<uint32_t> gWrites{0};

}  // namespace

void DatabaseNoteWrite() {
  ++gWrites;
  SQLJoinsBeforeWrite();
}

uint32_t DatabaseWriteCount() { return gWrites.load(); }

}  // namespace kq
