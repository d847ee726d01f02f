// The exported functions of BinaryStream. Values of 2, 4 and 8 bytes are
// stored most significant byte first unless LittleEndian is set; the stream
// reverses them itself and leaves the mechanism's swap flags alone. Reads
// that find fewer bytes than the width give 0 (false for booleans).
#pragma once

#include <cstdint>

#include "files/FileStreams.h"
#include "lang/MemoryBlock.h"

namespace kq {

// Exported.
void BinaryStreamInitializer(BinaryStreamObject* stream);
void BinaryStreamDestructor(BinaryStreamObject* stream);
void BinaryStringStringCtor(BinaryStreamObject* stream, TULOstring s);
void BinaryStringMemoryBlockCtor(BinaryStreamObject* stream, MemoryBlockObject* block);
// Type 2 takes the handle as a stdio stream, type 3 as a descriptor; any other
// type or a failure raises UnsupportedFormatException.
void BinaryStreamHandleCtor(BinaryStreamObject* stream, int32_t handle, int32_t type);
int32_t BinaryStreamHandleGetter(BinaryStreamObject* stream, int32_t type);

uint64_t BinaryStreamGetLength(BinaryStreamObject* stream, uint32_t param);
void BinaryStreamSetLength(BinaryStreamObject* stream, uint32_t param, uint64_t length);
uint64_t BinaryStreamGetPosition(BinaryStreamObject* stream, uint32_t param);
void BinaryStreamSetPosition(BinaryStreamObject* stream, uint32_t param, uint64_t position);
int32_t BinaryStreamLastErrorGetter(BinaryStreamObject* stream);
bool BinaryStreamEOF(BinaryStreamObject* stream);
void BinaryStreamFlush(BinaryStreamObject* stream);
void BinaryStreamClose(BinaryStreamObject* stream);
bool BinaryStreamGetUseIOExceptions(BinaryStreamObject* stream);
void BinaryStreamSetUseIOExceptions(BinaryStreamObject* stream, int32_t on);

int32_t BinaryStreamReadByte(BinaryStreamObject* stream);
int32_t BinaryStreamReadShort(BinaryStreamObject* stream);
int32_t BinaryStreamReadLong(BinaryStreamObject* stream);
int32_t BinaryStreamReadInt8(BinaryStreamObject* stream);
int32_t BinaryStreamReadInt16(BinaryStreamObject* stream);
int64_t BinaryStreamReadInt64(BinaryStreamObject* stream);
int32_t BinaryStreamReadUInt8(BinaryStreamObject* stream);
int32_t BinaryStreamReadUInt16(BinaryStreamObject* stream);
uint32_t BinaryStreamReadUInt32(BinaryStreamObject* stream);
uint64_t BinaryStreamReadUInt64(BinaryStreamObject* stream);
int64_t BinaryStreamReadCurrency(BinaryStreamObject* stream);
double BinaryStreamReadFloat(BinaryStreamObject* stream);
double BinaryStreamReadDouble(BinaryStreamObject* stream);
bool BinaryStreamReadBoolean(BinaryStreamObject* stream);
// The string carries the encoding given, none (0xFFFF) for nil.
TULOstring BinaryStreamReadPString(BinaryStreamObject* stream, TextEncodingObject* encoding);
TULOstring BinaryStreamRead(BinaryStreamObject* stream, int32_t byteCount, TextEncodingObject* encoding);

void BinaryStreamWriteByte(BinaryStreamObject* stream, int32_t value);
void BinaryStreamWriteShort(BinaryStreamObject* stream, int32_t value);
void BinaryStreamWriteLong(BinaryStreamObject* stream, int32_t value);
void BinaryStreamWriteInt8(BinaryStreamObject* stream, int32_t value);
void BinaryStreamWriteInt16(BinaryStreamObject* stream, int32_t value);
void BinaryStreamWriteInt64(BinaryStreamObject* stream, int64_t value);
void BinaryStreamWriteUInt8(BinaryStreamObject* stream, int32_t value);
void BinaryStreamWriteUInt16(BinaryStreamObject* stream, int32_t value);
void BinaryStreamWriteUInt32(BinaryStreamObject* stream, uint32_t value);
void BinaryStreamWriteUInt64(BinaryStreamObject* stream, uint64_t value);
void BinaryStreamWriteCurrency(BinaryStreamObject* stream, int64_t value);
void BinaryStreamWriteFloat(BinaryStreamObject* stream, double value);
void BinaryStreamWriteDouble(BinaryStreamObject* stream, double value);
void BinaryStreamWriteBoolean(BinaryStreamObject* stream, int32_t value);
// A length byte (at most 255) and that many bytes; nil writes the byte 0.
void BinaryStreamWritePString(BinaryStreamObject* stream, TULOstring value);
// The bytes unchanged, with no length.
void BinaryStreamWrite(BinaryStreamObject* stream, TULOstring value);

}  // namespace kq
