// Typed writes of a record stream over a mechanism that the caller owns.
// Every operation reports a failed check and fails when there is no mechanism.
#pragma once

#include <cstdint>

#include "files/RandomAccessMechanism.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct FileStreamWriter {
  RandomAccessMechanism* mechanism = nullptr;
  TextEncodingCode encoding = kEncodingUTF8;  // of the lines WriteLine writes

  // Returns the previous state.
  bool SetScramble(bool on);
  bool Write(const void* buffer, uint32_t count);
  bool WriteByte(uint8_t value);
  bool WriteShort(int16_t value);
  bool WriteLong(int32_t value);
  bool WriteCompactInt(int32_t value);
  // The length in bytes as a compact integer, then the bytes.
  bool WriteString(TULOstring s);
  // The text in the writer's encoding and a line feed.
  bool WriteLine(TULOstring s);

 private:
  bool HasMechanism() const;
};

}  // namespace kq
