// Join: the elements of a String array with a delimiter between them.
#pragma once

#include "kernel/strings/StringRecord.h"
#include "kernel/containers/Array.h"

namespace kq {

// Elements in other encodings are brought to one that holds them all. A nil
// array or one without elements gives nil; a single element is returned itself.
TULOstring StringJoin(Array* strings, TULOstring delimiter);

}  // namespace kq
