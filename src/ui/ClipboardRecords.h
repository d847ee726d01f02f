// The records that the private clipboards hand over as selection data. They
// point into this process, and selections belong to the whole display: a
// record that arrives is only matched against the one this process offers,
// and nothing in it is followed.
#pragma once

#include <cstdint>

#include "kernel/strings/TextEncodingCodes.h"

namespace kq {

struct RawDataRecord {
  TextEncodingCode encoding;
  uint32_t length;
  uint8_t* bytes;
};
static_assert(sizeof(RawDataRecord) == 12, "raw data record");

// Pixels of 4 bytes (red, green, blue, alpha), rowStride bytes a row.
struct PictureRecord {
  int32_t rowStride;
  int32_t height;
  int32_t width;
  uint8_t* pixels;
};
static_assert(sizeof(PictureRecord) == 16, "picture record");

// The record this process offers (size bytes at offered) when the received
// selection data is exactly that record; nil otherwise, and always for data
// of another length or without an offer.
const void* ClipboardRecordReceived(const uint8_t* data, int32_t length, const void* offered, uint32_t size);

}  // namespace kq
