/*
 * Compares received selection bytes with the offered record and answers with the offered pointer,
 * not the received bytes.
 */
#include "ui/ClipboardRecords.h"

#include <cstring>

namespace kq {

const void* ClipboardRecordReceived(const uint8_t* data, int32_t length, const void* offered, uint32_t size) {
  if (!data || !offered || length < 0 || static_cast<uint32_t>(length) != size) return nullptr;
  return std::memcmp(data, offered, size) == 0 ? offered : nullptr;
}

}  // namespace kq
