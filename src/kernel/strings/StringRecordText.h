// Where a record's text lies, read inline by loops over many strings, where
// a call per string would cost more than the reading.
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

// The record must not be nil.
inline uint8_t* StringRecordText(const StringRecord* record) { return record->buffer + 1; }

}  // namespace kq
