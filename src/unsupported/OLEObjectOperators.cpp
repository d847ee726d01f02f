// OLEObject's operators: Variant operations on the value the object holds.
#include "lang/Variant.h"
#include "lang/VariantOperators.h"
#include "unsupported/OLEObject.h"

namespace kq {
namespace {

using BinaryOperation = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);

// Nil for a nil object, as for an object that holds nothing.
RuntimeObjectHeader* HeldValue(RuntimeObjectHeader* object) {
  // The cast is unchecked, so a non-nil object must really be laid out as an OLEObjectRecord. The
  // returned pointer is borrowed: no reference is taken, and a caller that keeps it must lock it.
  return object ? reinterpret_cast<OLEObjectRecord*>(object)->value : nullptr;
}

// Reads the flag and not the pointer, so an object that holds a nil value still counts as holding
// one.
bool HoldsValue(RuntimeObjectHeader* object) {
  return object && reinterpret_cast<OLEObjectRecord*>(object)->holdsValue;
}

// Puts the held value first. The order matters for operations such as subtraction: with 7 held and
// 2 as other, this calls VariantSubtract(7, 2), while Right calls VariantSubtract(2, 7).
RuntimeObjectHeader* Left(BinaryOperation operation, RuntimeObjectHeader* object, RuntimeObjectHeader* other) {
  return operation(HeldValue(object), other);
}

RuntimeObjectHeader* Right(BinaryOperation operation, RuntimeObjectHeader* object, RuntimeObjectHeader* other) {
  return operation(other, HeldValue(object));
}

}  // namespace

// The held value, or else the object itself; with a reference either way.
RuntimeObjectHeader* OLEObjectOperatorConvert(RuntimeObjectHeader* object) {
  if (!HoldsValue(object)) return ObjectToVariant(object);
  RuntimeObjectHeader* value = HeldValue(object);
  // The caller gets a reference of its own. Without this lock, the unlock in
  // OLEObjectOperatorCompare would drop the reference that belongs to the object.
  RuntimeLockObject(value);
  return value;
}

// Goes through the conversion, so an object without a value is compared as itself. The arithmetic
// and logical operators below pass nil in that case.
int32_t OLEObjectOperatorCompare(RuntimeObjectHeader* object, RuntimeObjectHeader* other) {
  RuntimeObjectHeader* self = OLEObjectOperatorConvert(object);
  const int32_t order = VariantCompare(self, other);
  // Gives back the reference from the conversion, and only after the comparison has finished using
  // self.
  RuntimeUnlockObject(self);
  return order;
}

RuntimeObjectHeader* OLEObjectOperatorAdd(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantAdd, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorSubtract(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantSubtract, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorMultiply(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantMultiply, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorDivide(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantDivide, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorIntegerDivide(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantIntegerDivide, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorModulo(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantModulo, o, v);
}
// The Right forms serve expressions in which the object is the second operand, so v becomes the
// first argument of the Variant operation.
RuntimeObjectHeader* OLEObjectOperatorAddRight(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Right(&VariantAdd, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorSubtractRight(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Right(&VariantSubtract, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorMultiplyRight(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Right(&VariantMultiply, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorDivideRight(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Right(&VariantDivide, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorIntegerDivideRight(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Right(&VariantIntegerDivide, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorModuloRight(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Right(&VariantModulo, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorAnd(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantAnd, o, v);
}
RuntimeObjectHeader* OLEObjectOperatorOr(RuntimeObjectHeader* o, RuntimeObjectHeader* v) {
  return Left(&VariantOr, o, v);
}
// The unary operators need no Left or Right; a nil object reaches the Variant function as a nil
// operand.
RuntimeObjectHeader* OLEObjectOperatorNegate(RuntimeObjectHeader* o) { return VariantNegate(HeldValue(o)); }
RuntimeObjectHeader* OLEObjectOperatorNot(RuntimeObjectHeader* o) { return VariantNot(HeldValue(o)); }

}  // namespace kq
