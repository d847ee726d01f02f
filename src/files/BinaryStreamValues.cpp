// Typed values of BinaryStream: one Read or Write call of the value's width,
// reversed to most significant byte first unless LittleEndian is set.
#include <algorithm>
#include <cstring>

#include "files/BinaryStream.h"
#include "files/FileStreamMechanism.h"

namespace kq {
namespace {

// Zero comes back for a missing mechanism, a failed read and a short read alike, so callers cannot
// tell these from a stored zero. The reversal is unconditional on the host and so counts on a
// little-endian one: bytes 01 02 with littleEndian unset become 02 01, which loads as 0x0102, or
// 258.
template <typename T>
T ReadValue(BinaryStreamObject* stream, int line) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, line);
  uint8_t bytes[sizeof(T)] = {};
  uint32_t got = 0;
  if (!mechanism || !mechanism->Read(bytes, sizeof bytes, &got) || got != sizeof bytes) return T();
  if (!stream->littleEndian) std::reverse(bytes, bytes + sizeof bytes);
  T value;
  // Copied rather than cast, because a byte array need not be aligned for T and may not be read
  // through a T pointer.
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// T is deduced from the argument, so the cast at each caller decides how many bytes reach the
// stream. With littleEndian unset, the int16_t 258 goes out as 01 02. The result of the write is
// not passed on.
template <typename T>
void WriteValue(BinaryStreamObject* stream, T value, int line) {
  RandomAccessMechanism* mechanism = StreamMechanism(stream, line);
  if (!mechanism) return;
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof bytes);
  if (!stream->littleEndian) std::reverse(bytes, bytes + sizeof bytes);
  mechanism->Write(bytes, sizeof bytes);
}

}  // namespace

// Each wrapper passes its own __LINE__, so StreamMechanism is given the line of the operation
// called and not one inside the shared template. The unsigned type makes byte 0xFF come back as
// 255.
int32_t BinaryStreamReadByte(BinaryStreamObject* stream) { return ReadValue<uint8_t>(stream, __LINE__); }
int32_t BinaryStreamReadShort(BinaryStreamObject* stream) { return ReadValue<int16_t>(stream, __LINE__); }
int32_t BinaryStreamReadLong(BinaryStreamObject* stream) { return ReadValue<int32_t>(stream, __LINE__); }
// The signed type extends the sign when widened: byte 0xFF comes back as -1 here.
int32_t BinaryStreamReadInt8(BinaryStreamObject* stream) { return ReadValue<int8_t>(stream, __LINE__); }
int32_t BinaryStreamReadInt16(BinaryStreamObject* stream) { return ReadValue<int16_t>(stream, __LINE__); }
int64_t BinaryStreamReadInt64(BinaryStreamObject* stream) { return ReadValue<int64_t>(stream, __LINE__); }
int32_t BinaryStreamReadUInt8(BinaryStreamObject* stream) { return ReadValue<uint8_t>(stream, __LINE__); }
int32_t BinaryStreamReadUInt16(BinaryStreamObject* stream) { return ReadValue<uint16_t>(stream, __LINE__); }
uint32_t BinaryStreamReadUInt32(BinaryStreamObject* stream) { return ReadValue<uint32_t>(stream, __LINE__); }
uint64_t BinaryStreamReadUInt64(BinaryStreamObject* stream) { return ReadValue<uint64_t>(stream, __LINE__); }
// The 64-bit integer is handed over as stored, with no scaling.
int64_t BinaryStreamReadCurrency(BinaryStreamObject* stream) { return ReadValue<int64_t>(stream, __LINE__); }
double BinaryStreamReadFloat(BinaryStreamObject* stream) { return ReadValue<float>(stream, __LINE__); }
double BinaryStreamReadDouble(BinaryStreamObject* stream) { return ReadValue<double>(stream, __LINE__); }
// A nonzero byte of whatever value counts as true; a failed read gives false.
bool BinaryStreamReadBoolean(BinaryStreamObject* stream) { return ReadValue<uint8_t>(stream, __LINE__) != 0; }

// The cast keeps the low eight bits without a range check: 256 is written as 0 and -1 as 255.
void BinaryStreamWriteByte(BinaryStreamObject* stream, int32_t value) {
  WriteValue(stream, static_cast<uint8_t>(value), __LINE__);
}
// Only the low sixteen bits are kept, so 40000 is read back by BinaryStreamReadShort as -25536.
void BinaryStreamWriteShort(BinaryStreamObject* stream, int32_t value) {
  WriteValue(stream, static_cast<int16_t>(value), __LINE__);
}
void BinaryStreamWriteLong(BinaryStreamObject* stream, int32_t value) { WriteValue(stream, value, __LINE__); }
void BinaryStreamWriteInt8(BinaryStreamObject* stream, int32_t value) {
  WriteValue(stream, static_cast<int8_t>(value), __LINE__);
}
void BinaryStreamWriteInt16(BinaryStreamObject* stream, int32_t value) {
  WriteValue(stream, static_cast<int16_t>(value), __LINE__);
}
void BinaryStreamWriteInt64(BinaryStreamObject* stream, int64_t value) { WriteValue(stream, value, __LINE__); }
void BinaryStreamWriteUInt8(BinaryStreamObject* stream, int32_t value) {
  WriteValue(stream, static_cast<uint8_t>(value), __LINE__);
}
void BinaryStreamWriteUInt16(BinaryStreamObject* stream, int32_t value) {
  WriteValue(stream, static_cast<uint16_t>(value), __LINE__);
}
void BinaryStreamWriteUInt32(BinaryStreamObject* stream, uint32_t value) { WriteValue(stream, value, __LINE__); }
void BinaryStreamWriteUInt64(BinaryStreamObject* stream, uint64_t value) { WriteValue(stream, value, __LINE__); }
void BinaryStreamWriteCurrency(BinaryStreamObject* stream, int64_t value) { WriteValue(stream, value, __LINE__); }
// Narrowing rounds to the nearest values a float can hold, so 0.1 does not read back as the same
// double.
void BinaryStreamWriteFloat(BinaryStreamObject* stream, double value) {
  WriteValue(stream, static_cast<float>(value), __LINE__);
}
void BinaryStreamWriteDouble(BinaryStreamObject* stream, double value) { WriteValue(stream, value, __LINE__); }
// The comparison comes before the narrowing: 256 cast directly to a byte would be stored as 0,
// that is, as false.
void BinaryStreamWriteBoolean(BinaryStreamObject* stream, int32_t value) {
  WriteValue(stream, static_cast<uint8_t>(value != 0), __LINE__);
}

}  // namespace kq
