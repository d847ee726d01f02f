#include "files/TypedStreamReader.h"

#include <memory>
#include <new>

#include "files/MechanismCompactInt.h"
#include "files/MechanismNumbers.h"
#include "files/MechanismScramble.h"
#include "files/TypedStreamCheck.h"

namespace kq {

bool FileStreamReader::HasMechanism() const { return CheckStreamMechanism(mechanism); }

bool FileStreamReader::SetScramble(bool on) { return HasMechanism() && MechanismSetScramble(*mechanism, on); }

bool FileStreamReader::Read(void* buffer, uint32_t count) {
  return HasMechanism() && mechanism->Read(buffer, count, nullptr);
}

bool FileStreamReader::ReadByte(uint8_t* value) { return HasMechanism() && MechanismReadByte(*mechanism, value); }

bool FileStreamReader::ReadShort(int16_t* value) { return HasMechanism() && MechanismReadShort(*mechanism, value); }

bool FileStreamReader::ReadLong(int32_t* value) { return HasMechanism() && MechanismReadLong(*mechanism, value); }

bool FileStreamReader::ReadCompactInt(int32_t* value) {
  return HasMechanism() && MechanismReadCompactInt(*mechanism, value);
}

bool FileStreamReader::ReadCompactInt16(int16_t* value) {
  int32_t wide = 0;
  if (!ReadCompactInt(&wide)) return false;
  *value = static_cast<int16_t>(wide);
  return true;
}

// A short read fails too: a string cut off by the end of the stream is not kept.
bool FileStreamReader::ReadString(TULOstring* s) {
  int32_t n = 0;
  if (!ReadCompactInt(&n)) return false;
  if (n < 1) {
    StringRelease(*s);
    *s = nullptr;
    return true;
  }
  const uint32_t count = static_cast<uint32_t>(n);
  // The length comes from the file: more than the stream holds is read to
  // its end and fails, as any cut-off string does, without reserving it all.
  const int64_t left = mechanism->Length() - mechanism->Position();
  if (left >= 0 && count > left) {
    mechanism->SetPosition(mechanism->Length());
    return false;
  }
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[count]);
  uint32_t got = 0;
  if (!bytes || !mechanism->Read(bytes.get(), count, &got) || got != count) return false;
  TULOstring read = StringFromBytes(bytes.get(), count, kEncodingUnspecified);
  StringRelease(*s);
  *s = read;
  return true;
}

}  // namespace kq
