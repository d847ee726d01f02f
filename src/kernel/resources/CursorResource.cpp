/*
 * Turns a cursor record into X bitmap form by mirroring the bits of each image and mask byte, then
 * reads the hot spot and forces it inside the image. Only the length can refuse a record, and then
 * the output is left untouched.
 */
#include "kernel/resources/CursorResource.h"

#include <algorithm>

#include "kernel/strings/ByteOrder.h"
#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

constexpr const char* kSourcePath = "Common/ResourceManager";
constexpr uint32_t kBitmapSize = 32;

// Bits are taken from the low end and pushed in from the right, so the first one taken ends
// highest: 0xD0 becomes 0x0B.
uint8_t ReversedBits(uint8_t byte) {
  uint8_t reversed = 0;
  for (int bit = 0; bit < 8; ++bit) reversed = static_cast<uint8_t>(reversed << 1 | (byte >> bit & 1));
  return reversed;
}

void CopyReversedBits(uint8_t* to, const uint8_t* from) {
  for (uint32_t i = 0; i < kBitmapSize; ++i) to[i] = ReversedBits(from[i]);
}

// Read as signed, so 0xFFFD is -3 and becomes 0, while 20 becomes 15.
int16_t HotSpotCoordinate(const uint8_t* bigEndian) {
  const auto value = static_cast<int16_t>(LoadSwappedUInt16(bigEndian));
  if (value >= 0 && value < kCursorSide) return value;
  ReportFailure(kSourcePath, 0, "hot spot inside the cursor", "The cursor's hot spot lies outside its image");
  return static_cast<int16_t>(std::clamp<int>(value, 0, kCursorSide - 1));
}

}  // namespace

bool CursorBitsFromRecord(const void* data, uint32_t size, CursorBits* bits) {
  if (size < kCursorRecordSize) {
    ReportFailure(kSourcePath, 0, "size >= 68", "The cursor resource is too short");
    return false;
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  CopyReversedBits(bits->image, bytes);
  CopyReversedBits(bits->mask, bytes + kBitmapSize);
  bits->hotY = HotSpotCoordinate(bytes + 2 * kBitmapSize);
  bits->hotX = HotSpotCoordinate(bytes + 2 * kBitmapSize + 2);
  return true;
}

}  // namespace kq
