// Cursors made from the run-time's cursor records.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>

namespace kq {

// A new cursor (black image on white, the caller unrefs it), or nil when the
// data does not hold a cursor record.
GdkCursor* CursorFromRecord(const void* data, uint32_t size);

}  // namespace kq
