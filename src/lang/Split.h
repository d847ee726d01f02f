// Split: a source cut at every occurrence of a delimiter into an array of
// String. The text form ignores case and works in the source's encoding; the
// B form compares bytes exactly. Adjacent delimiters give empty (nil)
// elements; an empty delimiter splits into single characters (bytes for the
// B form). An empty source gives an array with upper bound -1.
#pragma once

#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/containers/Array.h"

namespace kq {

Array* StringSplit(TULOstring source, TULOstring delimiter);
Array* StringSplitB(TULOstring source, TULOstring delimiter);

// The text form's pieces, appended to the caller's list, which owns them.
void StringSplitToList(TULOstring source, TULOstring delimiter, SimpleVector<TULOstring>* pieces);

}  // namespace kq
