// Typed reads of a record stream over a mechanism that the caller owns.
// Every operation reports a failed check and fails when there is no mechanism.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct FileStreamReader {
  RandomAccessMechanism* mechanism = nullptr;

  // Returns the previous state.
  bool SetScramble(bool on);
  bool Read(void* buffer, uint32_t count);
  bool ReadByte(uint8_t* value);
  bool ReadShort(int16_t* value);
  bool ReadLong(int32_t* value);
  bool ReadCompactInt(int32_t* value);
  // Keeps the low 16 bits.
  bool ReadCompactInt16(int16_t* value);
  // A compact-integer length and that many bytes, encoding none. A length
  // below 1 gives "". On failure *s is left as it was.
  bool ReadString(TULOstring* s);

 private:
  bool HasMechanism() const;
};

}  // namespace kq
