// NthField and CountFields: a source cut at every occurrence of a separator.
// The text forms ignore case and bring the separator to the source's
// encoding; the B forms compare bytes exactly. Fields keep the source's
// encoding; an empty field is nil. Arguments are borrowed.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// Field n, 1-based; returned with one reference for the caller.
TULOstring StringNthField(TULOstring source, TULOstring separator, int32_t n);
TULOstring StringNthFieldB(TULOstring source, TULOstring separator, int32_t n);
int32_t StringCountFields(TULOstring source, TULOstring separator);
int32_t StringCountFieldsB(TULOstring source, TULOstring separator);

// The text forms for callers that hold handles; *result is replaced.
void StringNthFieldCore(TULOstring* result, const TULOstring* source, const TULOstring* separator, int32_t n);
int32_t StringCountFieldsCore(const TULOstring* source, const TULOstring* separator);

}  // namespace kq
