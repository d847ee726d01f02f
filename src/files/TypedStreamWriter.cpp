/*
 * Forwards typed writes to the caller's mechanism, checking for it first so that the pointer is
 * not used without one. False covers both a failed check and a failed write. Nothing is rolled
 * back: a string can fail after its length went out.
 */
#include "files/TypedStreamWriter.h"

#include "files/MechanismCompactInt.h"
#include "files/MechanismNumbers.h"
#include "files/MechanismScramble.h"
#include "files/MechanismStrings.h"
#include "files/TypedStreamCheck.h"
#include "kernel/strings/TextEncoding.h"

namespace kq {

bool FileStreamWriter::HasMechanism() const { return CheckStreamMechanism(mechanism); }

// False also comes back when the check fails, so it does not prove that scrambling was off.
bool FileStreamWriter::SetScramble(bool on) { return HasMechanism() && MechanismSetScramble(*mechanism, on); }

bool FileStreamWriter::Write(const void* buffer, uint32_t count) {
  return HasMechanism() && mechanism->Write(buffer, count);
}

bool FileStreamWriter::WriteByte(uint8_t value) { return HasMechanism() && MechanismWriteByte(*mechanism, value); }

bool FileStreamWriter::WriteShort(int16_t value) { return HasMechanism() && MechanismWriteShort(*mechanism, value); }

bool FileStreamWriter::WriteLong(int32_t value) { return HasMechanism() && MechanismWriteLong(*mechanism, value); }

bool FileStreamWriter::WriteCompactInt(int32_t value) {
  return HasMechanism() && MechanismWriteCompactInt(*mechanism, value);
}

bool FileStreamWriter::WriteString(TULOstring s) {
  if (!HasMechanism()) return false;
  const uint32_t n = StringLength(s);
  if (!MechanismWriteCompactInt(*mechanism, static_cast<int32_t>(n))) return false;
  // An empty string is complete after its length of 0.
  return n == 0 || mechanism->Write(StringBytes(&s), n);
}

bool FileStreamWriter::WriteLine(TULOstring s) {
  if (!HasMechanism()) return false;
  TULOstring converted = ConvertStringEncoding(s, encoding);
  const bool written = MechanismWriteLine(*mechanism, converted);
  // Released whether or not the line was written, so the result is kept first.
  StringRelease(converted);
  return written;
}

}  // namespace kq
