/*
 * Typed reads and writes of numbers, Booleans and pointers at a byte offset in a block, passed on
 * to MemoryBlockGet and MemoryBlockSet. The C++ type handed to those templates decides how many
 * bytes move. Integer getters for 8 and 16 bits return int32_t, so signed types are sign-extended
 * and unsigned ones zero-extended; their setters cut the argument to the stored width without a
 * range check. The Ptr pair treats a 32-bit word as an address.
 */
#include "lang/MemoryBlock.h"
#include "lang/MemoryBlockAccess.h"

namespace kq {

int32_t memoryGetLong(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<int32_t>(block, offset); }

void memorySetLong(MemoryBlockObject* block, int32_t offset, int32_t value) { MemoryBlockSet(block, offset, value); }

int32_t memoryGetShort(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<int16_t>(block, offset); }

int32_t memoryGetUShort(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<uint16_t>(block, offset); }

// Serves signed and unsigned values alike: -1 and 65535 both store FF FF. The cast sets the width;
// without it the int32_t would be written as four bytes.
void memorySetShort(MemoryBlockObject* block, int32_t offset, int32_t value) {
  MemoryBlockSet(block, offset, static_cast<uint16_t>(value));
}

int32_t memoryGetByte(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<uint8_t>(block, offset); }

// Keeps the low 8 bits, so 300 is stored as 44.
void memorySetByte(MemoryBlockObject* block, int32_t offset, int32_t value) {
  MemoryBlockSet(block, offset, static_cast<uint8_t>(value));
}

// The 64-bit integer passes through unscaled, exactly as in memoryGetInt64; the class table is
// what gives it the currency type.
int64_t memoryGetCurrency(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<int64_t>(block, offset); }

void memorySetCurrency(MemoryBlockObject* block, int32_t offset, int64_t value) {
  MemoryBlockSet(block, offset, value);
}

int64_t memoryGetInt64(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<int64_t>(block, offset); }

void memorySetInt64(MemoryBlockObject* block, int32_t offset, int64_t value) { MemoryBlockSet(block, offset, value); }

uint64_t memoryGetUInt64(MemoryBlockObject* block, int32_t offset) {
  return MemoryBlockGet<uint64_t>(block, offset);
}

void memorySetUInt64(MemoryBlockObject* block, int32_t offset, uint64_t value) {
  MemoryBlockSet(block, offset, value);
}

uint32_t memoryGetUInt32(MemoryBlockObject* block, int32_t offset) {
  return MemoryBlockGet<uint32_t>(block, offset);
}

void memorySetUInt32(MemoryBlockObject* block, int32_t offset, uint32_t value) {
  MemoryBlockSet(block, offset, value);
}

int32_t memoryGetInt16(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<int16_t>(block, offset); }

void memorySetInt16(MemoryBlockObject* block, int32_t offset, int32_t value) {
  MemoryBlockSet(block, offset, static_cast<int16_t>(value));
}

int32_t memoryGetUInt16(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<uint16_t>(block, offset); }

void memorySetUInt16(MemoryBlockObject* block, int32_t offset, int32_t value) {
  MemoryBlockSet(block, offset, static_cast<uint16_t>(value));
}

// A byte of FF reads as -1 here and as 255 through memoryGetUInt8.
int32_t memoryGetInt8(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<int8_t>(block, offset); }

void memorySetInt8(MemoryBlockObject* block, int32_t offset, int32_t value) {
  MemoryBlockSet(block, offset, static_cast<int8_t>(value));
}

int32_t memoryGetUInt8(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<uint8_t>(block, offset); }

void memorySetUInt8(MemoryBlockObject* block, int32_t offset, int32_t value) {
  MemoryBlockSet(block, offset, static_cast<uint8_t>(value));
}

float memoryGetSingle(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<float>(block, offset); }

void memorySetSingle(MemoryBlockObject* block, int32_t offset, float value) { MemoryBlockSet(block, offset, value); }

double memoryGetDouble(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<double>(block, offset); }

void memorySetDouble(MemoryBlockObject* block, int32_t offset, double value) { MemoryBlockSet(block, offset, value); }

// Any nonzero byte reads as true, although memorySetBoolean writes just 0 or 1.
bool memoryGetBoolean(MemoryBlockObject* block, int32_t offset) { return MemoryBlockGet<uint8_t>(block, offset) != 0; }

// Compiled code passes a Boolean in the low byte of its argument word.
void memorySetBoolean(MemoryBlockObject* block, int32_t offset, int32_t value) {
  // The mask ignores everything above the low byte: 0x100 stores 0 and 0x102 stores 1.
  MemoryBlockSet(block, offset, static_cast<uint8_t>((value & 0xFF) != 0 ? 1 : 0));
}

MemoryBlockObject* memoryGetPtr(MemoryBlockObject* block, int32_t offset) {
  const uint32_t address = MemoryBlockGet<uint32_t>(block, offset);
  // A stored zero gives nil instead of a block over address 0.
  return address ? PtrToMemoryBlock(reinterpret_cast<void*>(address)) : nullptr;
}

void memorySetPtr(MemoryBlockObject* block, int32_t offset, MemoryBlockObject* value) {
  // Stores the address as a 32-bit word, not the bytes behind it. No reference to value is taken
  // here, so those bytes have to live as long as the stored address is used.
  MemoryBlockSet(block, offset, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(memoryBlockGetPtr(value))));
}

}  // namespace kq
