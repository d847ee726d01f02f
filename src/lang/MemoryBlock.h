// The MemoryBlock class: a block of bytes read and written at byte offsets as
// numbers, colours, addresses and strings, in the block's own byte order. A
// block owns memory of a known size, or wraps a foreign address whose extent
// it does not know (made from a Ptr) and then tests no bounds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "lang/TextEncodingClass.h"

namespace kq {

struct MemoryBlockObject {
  RuntimeObjectHeader header;
  int32_t size;  // 0 for a block made from a Ptr
  uint8_t* data;
  uint8_t owned;         // 1: the bytes are the block's own, freed with it, and bounds are tested
  uint8_t littleEndian;  // the LittleEndian property; 0 stores values big-endian
};
static_assert(sizeof(MemoryBlockObject) == 36 && offsetof(MemoryBlockObject, size) == 24 &&
                  offsetof(MemoryBlockObject, data) == 28 && offsetof(MemoryBlockObject, owned) == 32 &&
                  offsetof(MemoryBlockObject, littleEndian) == 33,
              "MemoryBlock object");

ObjectDefinition* MemoryBlockClassDefinition();

// A new owned block holding a copy of size bytes (nil bytes: zeros); nil when memory runs out.
MemoryBlockObject* NewOwnedMemoryBlock(const void* bytes, int32_t size, uint8_t littleEndian);

// Gives the block its own copy of size bytes (nil bytes: zeros; below 1: none),
// freeing the bytes it owned; false, leaving it alone, when memory runs out.
bool MemoryBlockTakeBytes(MemoryBlockObject* block, const void* bytes, int32_t size);

void MemoryBlockRaiseOutOfMemory();

// Exported: life and size.
void MemoryBlockInitializer(MemoryBlockObject* block);
void MemoryBlockFinalizer(MemoryBlockObject* block);
void memoryBlockNewConstructor(MemoryBlockObject* block, int32_t byteCount);
MemoryBlockObject* newMemoryBlock(int32_t byteCount);
MemoryBlockObject* PtrToMemoryBlock(void* address);
void ConvertPtrToMemoryBlock(MemoryBlockObject* block, void* address);
void* memoryBlockGetPtr(MemoryBlockObject* block);
int32_t memoryBlockGetSize(MemoryBlockObject* block, uint32_t param);
void memoryBlockSetSize(MemoryBlockObject* block, uint32_t param, int32_t byteCount);

// Exported: numbers, Booleans and addresses at an offset.
int32_t memoryGetLong(MemoryBlockObject* block, int32_t offset);
void memorySetLong(MemoryBlockObject* block, int32_t offset, int32_t value);
int32_t memoryGetShort(MemoryBlockObject* block, int32_t offset);
int32_t memoryGetUShort(MemoryBlockObject* block, int32_t offset);
void memorySetShort(MemoryBlockObject* block, int32_t offset, int32_t value);
int32_t memoryGetByte(MemoryBlockObject* block, int32_t offset);
void memorySetByte(MemoryBlockObject* block, int32_t offset, int32_t value);
int64_t memoryGetCurrency(MemoryBlockObject* block, int32_t offset);
void memorySetCurrency(MemoryBlockObject* block, int32_t offset, int64_t value);
int64_t memoryGetInt64(MemoryBlockObject* block, int32_t offset);
void memorySetInt64(MemoryBlockObject* block, int32_t offset, int64_t value);
uint64_t memoryGetUInt64(MemoryBlockObject* block, int32_t offset);
void memorySetUInt64(MemoryBlockObject* block, int32_t offset, uint64_t value);
uint32_t memoryGetUInt32(MemoryBlockObject* block, int32_t offset);
void memorySetUInt32(MemoryBlockObject* block, int32_t offset, uint32_t value);
int32_t memoryGetInt16(MemoryBlockObject* block, int32_t offset);
void memorySetInt16(MemoryBlockObject* block, int32_t offset, int32_t value);
int32_t memoryGetUInt16(MemoryBlockObject* block, int32_t offset);
void memorySetUInt16(MemoryBlockObject* block, int32_t offset, int32_t value);
int32_t memoryGetInt8(MemoryBlockObject* block, int32_t offset);
void memorySetInt8(MemoryBlockObject* block, int32_t offset, int32_t value);
int32_t memoryGetUInt8(MemoryBlockObject* block, int32_t offset);
void memorySetUInt8(MemoryBlockObject* block, int32_t offset, int32_t value);
float memoryGetSingle(MemoryBlockObject* block, int32_t offset);
void memorySetSingle(MemoryBlockObject* block, int32_t offset, float value);
double memoryGetDouble(MemoryBlockObject* block, int32_t offset);
void memorySetDouble(MemoryBlockObject* block, int32_t offset, double value);
bool memoryGetBoolean(MemoryBlockObject* block, int32_t offset);
void memorySetBoolean(MemoryBlockObject* block, int32_t offset, int32_t value);
MemoryBlockObject* memoryGetPtr(MemoryBlockObject* block, int32_t offset);
void memorySetPtr(MemoryBlockObject* block, int32_t offset, MemoryBlockObject* value);

// Exported: colours 0xRRGGBB in 16, 24 or 32 bits.
uint32_t memoryGetColor(MemoryBlockObject* block, int32_t offset, int32_t bits);
void memorySetColor(MemoryBlockObject* block, int32_t offset, int32_t bits, uint32_t color);

// Exported: strings.
TULOstring memoryGetString(MemoryBlockObject* block, int32_t offset, int32_t length, TextEncodingObject* encoding);
void memorySetString(MemoryBlockObject* block, int32_t offset, int32_t length, TULOstring value);
TULOstring memoryGetPString(MemoryBlockObject* block, int32_t offset);
void memorySetPString(MemoryBlockObject* block, int32_t offset, TULOstring value);
TULOstring memoryGetCString(MemoryBlockObject* block, int32_t offset);
void memorySetCString(MemoryBlockObject* block, int32_t offset, TULOstring value);
TULOstring memoryGetWString(MemoryBlockObject* block, int32_t offset);
void memorySetWString(MemoryBlockObject* block, int32_t offset, TULOstring value);

// Exported: new blocks from slices of a block.
MemoryBlockObject* MemoryBlockMidB3(MemoryBlockObject* block, int32_t offset, int32_t length);
MemoryBlockObject* MemoryBlockMidB2(MemoryBlockObject* block, int32_t offset);
MemoryBlockObject* MemoryBlockLeftB(MemoryBlockObject* block, int32_t length);
MemoryBlockObject* MemoryBlockRightB(MemoryBlockObject* block, int32_t length);

// Exported: operators.
MemoryBlockObject* MemoryBlockAddOperator(MemoryBlockObject* a, MemoryBlockObject* b);
TULOstring MemoryBlockToStringOperator(MemoryBlockObject* block);
void MemoryBlockFromStringOperator(MemoryBlockObject* block, TULOstring s);
int32_t MemoryBlockCompareOperator(MemoryBlockObject* a, MemoryBlockObject* b);

}  // namespace kq
