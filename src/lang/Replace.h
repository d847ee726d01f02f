// Replace and ReplaceAll: the text forms ignore case and bring find and
// replacement to the source's encoding; the B forms compare bytes exactly.
// Results keep the source's encoding. An empty source or find gives the
// source itself. Arguments are borrowed; results carry one reference.
#pragma once

#include "kernel/strings/StringRecord.h"

namespace kq {

TULOstring StringReplace(TULOstring source, TULOstring find, TULOstring replacement);
TULOstring StringReplaceAll(TULOstring source, TULOstring find, TULOstring replacement);
TULOstring StringReplaceB(TULOstring source, TULOstring find, TULOstring replacement);
TULOstring StringReplaceAllB(TULOstring source, TULOstring find, TULOstring replacement);

// The same for callers that hold handles; *result is replaced.
void StringReplaceFirstCore(TULOstring* result, const TULOstring* source, const TULOstring* find,
                            const TULOstring* replacement);
void StringReplaceAllCore(TULOstring* result, const TULOstring* source, const TULOstring* find,
                          const TULOstring* replacement);
void StringReplaceAllBinary(TULOstring* result, const TULOstring* source, const TULOstring* find,
                            const TULOstring* replacement);

}  // namespace kq
