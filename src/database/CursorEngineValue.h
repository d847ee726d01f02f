// Reading a value that an engine's cursor hands out, for as long as the
// engine keeps it, when the engine may close the cursor from inside the call.
#pragma once

#include "database/DatabaseObjects.h"

namespace kq {

// What use makes of the engine's value, which is released after use. An
// engine may close the cursor (or its database) from inside the entry: the
// cursor is held across the call, and once closed it is not reached again
// and reads as NULL.
template <typename Use>
auto CursorUseEngineValue(DatabaseCursorObject* cursor, int32_t column, Use use) -> decltype(use(nullptr, 0, 0)) {
  const void* bytes = nullptr;
  uint8_t type = kDBNull;
  uint32_t length = 0;
  EngineHandle handle = cursor->handle;
  DatabaseCursorRecord* record = cursor->cursor;
  RuntimeLockObject(&cursor->header);
  record->columnValue(handle, column, &bytes, &type, &length);
  const bool open = cursor->handle == handle;
  auto result = open ? use(bytes, type, length) : use(nullptr, kDBNull, 0);
  if (open && record->releaseValue) record->releaseValue(handle);
  RuntimeUnlockObject(&cursor->header);
  return result;
}

}  // namespace kq
