// Column names of a cursor to their indexes, looked up without regard to case.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

struct CursorNameMap;

CursorNameMap* CursorNameMapNew();
void CursorNameMapDelete(CursorNameMap* map);
// A name entered again takes the new index.
void CursorNameMapEnter(CursorNameMap* map, TULOstring name, int32_t index);
// -1 when the name is absent.
int32_t CursorNameMapFind(const CursorNameMap* map, TULOstring name);

}  // namespace kq
