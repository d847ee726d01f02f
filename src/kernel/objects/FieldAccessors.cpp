/*
 * Reads and writes object fields given only the object and a byte offset, so that one pair of
 * functions per field type can serve many properties. The numeric accessors copy bytes through
 * ReadField and WriteField, with the template type setting the width. Getters for objects, arrays
 * and strings add a reference for the caller, and their setters exchange the field's old reference
 * for one on the new value. The type and offset must match the real field, since nothing here
 * checks them.
 */
#include "kernel/objects/FieldAccessors.h"

#include <cstring>

namespace kq {
namespace {

// Integer arithmetic, so that a nil field address can be tested for.
uint8_t* FieldAddress(RuntimeObjectHeader* object, uint32_t offset) {
  return reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(object) + offset);
}

// Fields need no alignment, so every access is a byte copy.
template <typename T>
T ReadField(RuntimeObjectHeader* object, uint32_t offset) {
  T value;
  std::memcpy(&value, FieldAddress(object, offset), sizeof value);
  return value;
}

// T is deduced from the argument, so the cast in a setter decides how many bytes are written.
// Without the cast to uint8_t, byteSetter would write four bytes and overwrite the three after its
// field.
template <typename T>
void WriteField(RuntimeObjectHeader* object, uint32_t offset, T value) {
  std::memcpy(FieldAddress(object, offset), &value, sizeof value);
}

// The reference is added before the value is returned, so the caller's copy stays valid if the
// field is changed later.
template <typename Reference>
Reference LockedReference(RuntimeObjectHeader* object, uint32_t offset, void (*lock)(Reference)) {
  auto value = ReadField<Reference>(object, offset);
  lock(value);
  return value;
}

// The new reference is stored before the old one is released, so a finalizer
// that the release runs never finds the field pointing at a freed object.
template <typename Reference>
void StoreReference(RuntimeObjectHeader* object, uint32_t offset, Reference value,
                    void (*lockUnlock)(Reference newValue, Reference oldValue)) {
  auto old = ReadField<Reference>(object, offset);
  WriteField(object, offset, value);
  lockUnlock(value, old);
}

}  // namespace

// Reading as unsigned gives 0 to 255: a setter value of 300 is stored as 44 and comes back as 44.
int32_t byteGetter(RuntimeObjectHeader* object, uint32_t offset) { return ReadField<uint8_t>(object, offset); }

void byteSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) {
  WriteField(object, offset, static_cast<uint8_t>(value));
}

// Reads a signed byte, unlike byteGetter, so a stored 0xFF comes back as -1. Zero stays zero and
// nonzero stays nonzero.
int32_t boolGetter(RuntimeObjectHeader* object, uint32_t offset) { return ReadField<int8_t>(object, offset); }

void boolSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) {
  WriteField(object, offset, static_cast<uint8_t>(value));
}

// The sign is extended on reading: 40000 is stored in sixteen bits and comes back as -25536.
int32_t shortGetter(RuntimeObjectHeader* object, uint32_t offset) { return ReadField<int16_t>(object, offset); }

void shortSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) {
  WriteField(object, offset, static_cast<uint16_t>(value));
}

int32_t intGetter(RuntimeObjectHeader* object, uint32_t offset) { return ReadField<int32_t>(object, offset); }

void intSetter(RuntimeObjectHeader* object, uint32_t offset, int32_t value) { WriteField(object, offset, value); }

int64_t int64Getter(RuntimeObjectHeader* object, uint32_t offset) { return ReadField<int64_t>(object, offset); }

void int64Setter(RuntimeObjectHeader* object, uint32_t offset, int64_t value) { WriteField(object, offset, value); }

float singleGetter(RuntimeObjectHeader* object, uint32_t offset) { return ReadField<float>(object, offset); }

void singleSetter(RuntimeObjectHeader* object, uint32_t offset, float value) { WriteField(object, offset, value); }

double doubleGetter(RuntimeObjectHeader* object, uint32_t offset) { return ReadField<double>(object, offset); }

void doubleSetter(RuntimeObjectHeader* object, uint32_t offset, double value) { WriteField(object, offset, value); }

// The caller owns the added reference and must release it.
RuntimeObjectHeader* objGetter(RuntimeObjectHeader* object, uint32_t offset) {
  return LockedReference(object, offset, &RuntimeLockObject);
}

void objSetter(RuntimeObjectHeader* object, uint32_t offset, RuntimeObjectHeader* value) {
  StoreReference(object, offset, value, &RuntimeLockUnlockObjects);
}

Array* arrayGetter(RuntimeObjectHeader* object, uint32_t offset) {
  return LockedReference(object, offset, &RuntimeLockArray);
}

void arraySetter(RuntimeObjectHeader* object, uint32_t offset, Array* value) {
  StoreReference(object, offset, value, &RuntimeLockUnlockArrays);
}

TULOstring stringGetter(RuntimeObjectHeader* object, uint32_t offset) {
  TULOstring value = ReadField<TULOstring>(object, offset);
  // The count is raised through the local copy of the handle; the field itself is not written.
  StringAddRef(&value);
  return value;
}

void stringSetter(RuntimeObjectHeader* object, uint32_t offset, TULOstring value) {
  // The new string gains its reference before the old one loses its own, so assigning the string
  // the field already holds cannot free it in between.
  StringAddRef(&value);
  StringRelease(ReadField<TULOstring>(object, offset));
  WriteField(object, offset, value);
}

TULOstring StringToSSGetter(RuntimeObjectHeader* object, uint32_t offset) {
  // The test is on the sum of object and offset, so it catches a nil object with offset 0.
  if (!FieldAddress(object, offset)) return nullptr;
  return stringGetter(object, offset);
}

void SSToStringSetter(RuntimeObjectHeader* object, uint32_t offset, TULOstring value) {
  // StringAssign works on an aligned local copy, as the field may be unaligned. It can change the
  // handle, so the copy must be written back.
  TULOstring field = ReadField<TULOstring>(object, offset);
  StringAssign(&field, &value);
  WriteField(object, offset, field);
}

}  // namespace kq
