/*
 * Moves numbers between variables and a mechanism as raw bytes, reversing them when the swap flags
 * ask for it. The typed functions differ in width and in the flag they pass; WriteValue and
 * ReadValue do the work.
 */
#include "files/MechanismNumbers.h"

#include <cstring>

#include "kernel/strings/ByteOrder.h"

namespace kq {
namespace {

// Doubles follow the integer order only when the doubles flag agrees.
bool SwapsDoubles(const RandomAccessMechanism& mechanism) {
  return mechanism.swapIntegers && mechanism.swapDoubles;
}

// Reverses a local copy, leaving the caller's value alone. With swapping on a little-endian host,
// the short 0x1234 lies in memory as 34 12 and is written as 12 34.
template <typename T>
bool WriteValue(RandomAccessMechanism& mechanism, T value, bool swap) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  if (swap) ReverseBytes(bytes, sizeof(T));
  return mechanism.Write(bytes, sizeof(T));
}

template <typename T>
bool ReadValue(RandomAccessMechanism& mechanism, T* value, bool swap) {
  uint8_t bytes[sizeof(T)];
  uint32_t got = 0;
  // A short read fails without storing a value, though an in-memory mechanism has already moved
  // its position.
  if (!mechanism.Read(bytes, sizeof(T), &got) || got != sizeof(T)) return false;
  if (swap) ReverseBytes(bytes, sizeof(T));
  // Copying bytes avoids any demand on the buffer's alignment.
  std::memcpy(value, bytes, sizeof(T));
  return true;
}

}  // namespace

bool MechanismWriteByte(RandomAccessMechanism& mechanism, uint8_t value) {
  return WriteValue(mechanism, value, false);
}

bool MechanismWriteShort(RandomAccessMechanism& mechanism, int16_t value) {
  return WriteValue(mechanism, value, mechanism.swapIntegers != 0);
}

bool MechanismWriteLong(RandomAccessMechanism& mechanism, int32_t value) {
  return WriteValue(mechanism, value, mechanism.swapIntegers != 0);
}

bool MechanismWriteDouble(RandomAccessMechanism& mechanism, double value) {
  return WriteValue(mechanism, value, SwapsDoubles(mechanism));
}

// A single byte has no order, so the swap flags are ignored.
bool MechanismReadByte(RandomAccessMechanism& mechanism, uint8_t* value) {
  return ReadValue(mechanism, value, false);
}

bool MechanismReadShort(RandomAccessMechanism& mechanism, int16_t* value) {
  return ReadValue(mechanism, value, mechanism.swapIntegers != 0);
}

bool MechanismReadLong(RandomAccessMechanism& mechanism, int32_t* value) {
  return ReadValue(mechanism, value, mechanism.swapIntegers != 0);
}

bool MechanismReadDouble(RandomAccessMechanism& mechanism, double* value) {
  return ReadValue(mechanism, value, SwapsDoubles(mechanism));
}

}  // namespace kq
