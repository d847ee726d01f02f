/*
 * Reads and writes text in a block in four layouts: fixed width, length byte first,
 * zero-terminated, and 32-bit units ended by a zero unit. Pointers come from MemoryBlockReadable
 * and MemoryBlockWritable; when such a check fails, a getter returns nil and a setter writes
 * nothing. The fixed-width and zero-terminated setters share WriteBytesAndZeros.
 */
#include <algorithm>
#include <cstring>

#include "kernel/exceptions/ExceptionRaise.h"
#include "lang/MemoryBlock.h"
#include "lang/MemoryBlockAccess.h"

namespace kq {
namespace {

bool RaiseWhenNegative(int32_t length) {
  if (length >= 0) return false;
  RaiseOutOfBoundsException();
  return true;
}

// The bytes before the first zero byte at or after offset; an owned block must hold that zero byte.
bool CStringLength(MemoryBlockObject* block, int32_t offset, uint32_t* length) {
  const uint8_t* start;
  if (!MemoryBlockReadable(block, offset, 1, &start)) return false;
  // A block made from a Ptr has no known size to limit the search, so strlen runs to the first
  // zero byte.
  if (!block->owned) {
    *length = static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(start)));
    return true;
  }
  // Searches just the bytes from offset to the end of the block.
  const void* zero = std::memchr(start, 0, static_cast<size_t>(block->size - offset));
  if (!zero) {
    RaiseOutOfBoundsException();
    return false;
  }
  *length = static_cast<uint32_t>(static_cast<const uint8_t*>(zero) - start);
  return true;
}

// Writes the string's bytes and then zeros up to width bytes.
void WriteBytesAndZeros(MemoryBlockObject* block, int64_t offset, int64_t width, TULOstring value) {
  uint8_t* bytes;
  if (!MemoryBlockWritable(block, offset, width, &bytes) || width == 0) return;
  // The text is cut or padded to the width: "abc" in width 2 leaves "ab" with no zero byte, and in
  // width 5 it is followed by two zeros.
  const auto copied = static_cast<size_t>(std::min<int64_t>(width, StringLength(value)));
  if (copied) std::memcpy(bytes, StringBytes(&value), copied);
  std::memset(bytes + copied, 0, static_cast<size_t>(width) - copied);
}

}  // namespace

TULOstring memoryGetString(MemoryBlockObject* block, int32_t offset, int32_t length, TextEncodingObject* encoding) {
  const uint8_t* bytes;
  if (RaiseWhenNegative(length) || !MemoryBlockReadable(block, offset, length, &bytes)) return nullptr;
  return StringFromBytes(bytes, static_cast<uint32_t>(length), GetEncodingFromTEObject(encoding));
}

void memorySetString(MemoryBlockObject* block, int32_t offset, int32_t length, TULOstring value) {
  if (!RaiseWhenNegative(length)) WriteBytesAndZeros(block, offset, length, value);
}

TULOstring memoryGetPString(MemoryBlockObject* block, int32_t offset) {
  const uint8_t* bytes;
  if (!MemoryBlockReadable(block, offset, 1, &bytes)) return nullptr;
  const uint8_t length = bytes[0];
  // The full span is known once the length byte has been read, so a second check covers that byte
  // and the text together.
  if (!MemoryBlockReadable(block, offset, 1 + length, &bytes)) return nullptr;
  return StringFromBytes(bytes + 1, length, kEncodingUnspecified);
}

// The length byte holds the length modulo 256; all the bytes follow it.
void memorySetPString(MemoryBlockObject* block, int32_t offset, TULOstring value) {
  const uint32_t length = StringLength(value);
  uint8_t* bytes;
  // Widened before adding 1 so that the sum cannot wrap in 32 bits.
  if (!MemoryBlockWritable(block, offset, int64_t{length} + 1, &bytes)) return;
  bytes[0] = static_cast<uint8_t>(length);
  if (length) std::memcpy(bytes + 1, StringBytes(&value), length);
}

TULOstring memoryGetCString(MemoryBlockObject* block, int32_t offset) {
  uint32_t length;
  if (!CStringLength(block, offset, &length)) return nullptr;
  return StringFromBytes(block->data + offset, length, kEncodingUnspecified);
}

void memorySetCString(MemoryBlockObject* block, int32_t offset, TULOstring value) {
  // The extra byte makes the shared writer end with a zero: a 3-byte string writes 4 bytes.
  WriteBytesAndZeros(block, offset, int64_t{StringLength(value)} + 1, value);
}

// 32-bit units up to a zero unit, each kept to its low 16 bits as one UTF-16 unit.
TULOstring memoryGetWString(MemoryBlockObject* block, int32_t offset) {
  int32_t count = 0;
  for (;; ++count) {
    const uint8_t* bytes;
    // Each unit is checked before it is read, and the offset is computed in 64 bits so that a long
    // run cannot overflow it.
    if (!MemoryBlockReadable(block, offset + 4 * int64_t{count}, 4, &bytes)) return nullptr;
    if (MemoryBlockLoad<uint32_t>(block, bytes) == 0) break;
  }
  TULOstring text = nullptr;
  // The first pass has counted the units, so the string is made at its final length and filled in
  // below.
  StringFromUTF16Buffer(&text, nullptr, count);
  if (!text) return nullptr;
  uint8_t* units = StringBytes(&text);
  for (int32_t i = 0; i < count; ++i) {
    const auto unit = static_cast<uint16_t>(MemoryBlockLoad<uint32_t>(block, block->data + offset + 4 * i));
    std::memcpy(units + 2 * i, &unit, 2);
  }
  return text;
}

void memorySetWString(MemoryBlockObject* block, int32_t offset, TULOstring value) {
  TULOstring utf16 = StringToUTF16(value);
  const uint32_t unitCount = StringLength(utf16) / 2;
  uint8_t* bytes;
  // Two UTF-16 units need 4 * 2 + 4 = 12 bytes, the last four for the zero unit.
  if (MemoryBlockWritable(block, offset, 4 * int64_t{unitCount} + 4, &bytes)) {
    const uint8_t* units = StringBytes(&utf16);
    // The extra round at i == unitCount stores the terminator, since unit stays 0 there.
    for (uint32_t i = 0; i <= unitCount; ++i) {
      uint16_t unit = 0;
      if (i < unitCount) std::memcpy(&unit, units + 2 * i, 2);
      MemoryBlockStore(block, bytes + 4 * i, uint32_t{unit});
    }
  }
  // The converted string is released whether or not the range check passed.
  StringRelease(utf16);
}

}  // namespace kq
