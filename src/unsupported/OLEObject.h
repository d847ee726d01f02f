// The OLEObject class: an automation object, which cannot exist on Linux.
// Every call that would reach the object raises OLEException; only the
// operator overloads work, as Variant operations on the value the object holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/containers/Array.h"
#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct OLEObjectRecord {
  // Must stay first, since the functions below receive the object as a pointer to its header.
  RuntimeObjectHeader header;
  void* dispatch;  // always nil here
  uint8_t holdsValue;
  RuntimeObjectHeader* value;  // a Variant; held
};
// The numbers hold only with four-byte pointers: the header takes bytes 0 to 23, dispatch 24 to
// 27, holdsValue byte 28, then three bytes of padding, and value 32 to 35. A build with eight-byte
// pointers stops here.
static_assert(sizeof(OLEObjectRecord) == 36 && offsetof(OLEObjectRecord, dispatch) == 24 &&
                  offsetof(OLEObjectRecord, holdsValue) == 28 && offsetof(OLEObjectRecord, value) == 32,
              "OLEObject instance");

// Built on the first call; later calls return the same shared pointer, so a caller must not free
// it.
ObjectDefinition* OLEObjectClassDefinition();

// Raises the OLEException that every call to an OLE object raises here.
void RaiseOLENotSupported();

// Exported: construction, destruction and the COM variant conversions, which do nothing.
void OLEObjectConstructor(RuntimeObjectHeader* object);
void OLEObjectDestructor(RuntimeObjectHeader* object);
// Copies nothing: the source is not read and the new object is not written.
void OLEObjectCopyConstructor(RuntimeObjectHeader* object, RuntimeObjectHeader* source);
// Does not raise, whatever the program ID is; the failure shows only at the first Invoke or Value
// call.
void OLEObjectProgramIDConstructor(RuntimeObjectHeader* object, TULOstring programID);
// Ignores newInstance as well, so both settings behave alike.
void OLEObjectNewInstanceConstructor(RuntimeObjectHeader* object, TULOstring programID, bool newInstance);
// Returns 0 without writing to variant, so a caller that reads it afterwards must have set it
// beforehand.
int32_t COMVARIANTToKQVariant(void* comVariant, RuntimeObjectHeader** variant);
// Likewise returns 0 and leaves comVariant as it was.
int32_t KQVariantToCOMVARIANT(RuntimeObjectHeader* variant, void* comVariant);

// Exported: the calls that raise.
RuntimeObjectHeader* OLEObjectInvoke(RuntimeObjectHeader* object, TULOstring name);
// Shares the name Invoke with the function above in the class table, where the two differ only in
// having a result.
void OLEObjectInvokeNoReturnValue(RuntimeObjectHeader* object, TULOstring name);
// The parameters are neither read nor released, here and in the other calls that take an array.
RuntimeObjectHeader* OLEObjectInvokeWithParams(RuntimeObjectHeader* object, TULOstring name, Array* parameters);
void OLEObjectInvokeWithParamsNoReturnValue(RuntimeObjectHeader* object, TULOstring name, Array* parameters);
RuntimeObjectHeader* OLEObjectPropertyGetter(RuntimeObjectHeader* object, TULOstring name);
// Forms one Value row with the getter above, while the two setters that follow have rows of their
// own.
void OLEObjectPropertySetter(RuntimeObjectHeader* object, TULOstring name, RuntimeObjectHeader* value);
// byValue has no effect on the outcome: the call raises either way.
void OLEObjectPropertySetterWithValue(RuntimeObjectHeader* object, TULOstring name, bool byValue,
                                      RuntimeObjectHeader* value);
void OLEObjectPropertySetterWithParameters(RuntimeObjectHeader* object, TULOstring name, Array* parameters,
                                           RuntimeObjectHeader* value);
// Gives an empty array instead of nil after raising, so a caller that goes on still has an array
// to work with.
Array* OLEObjectPropertyArrayGetter(RuntimeObjectHeader* object, TULOstring name);
Array* OLEObjectPropertyArrayWithParametersGetter(RuntimeObjectHeader* object, TULOstring name, Array* parameters);
void OLEObjectNoReturnOperatorLookup(RuntimeObjectHeader* object, TULOstring memberName, Array* arguments);
RuntimeObjectHeader* OLEObjectOperatorLookup(RuntimeObjectHeader* object, TULOstring memberName, Array* arguments);
// The assigned value comes last, after the lookup arguments, and the class table marks this row
// with kMethodAssigns.
void OLEObjectOperatorLookupSetterWithParameters(RuntimeObjectHeader* object, TULOstring memberName,
                                                 Array* arguments, RuntimeObjectHeader* value);
// Unlike the calls above it does not raise; it answers a nil string.
TULOstring OLEObjectTypeName(RuntimeObjectHeader* object);

// Exported: the operators, on the held value.
RuntimeObjectHeader* OLEObjectOperatorConvert(RuntimeObjectHeader* object);
// The one operator here whose result is an integer; the others give back an object, which the
// class table types as Variant.
int32_t OLEObjectOperatorCompare(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorAdd(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorSubtract(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorMultiply(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorDivide(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorIntegerDivide(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorModulo(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorAddRight(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorSubtractRight(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorMultiplyRight(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorDivideRight(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorIntegerDivideRight(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorModuloRight(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
// Registered twice, as Operator_And and Operator_AndRight, so a change here affects both; the
// arithmetic operators have separate Right functions instead.
RuntimeObjectHeader* OLEObjectOperatorAnd(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
// Serves Operator_Or and Operator_OrRight in the same way.
RuntimeObjectHeader* OLEObjectOperatorOr(RuntimeObjectHeader* object, RuntimeObjectHeader* other);
RuntimeObjectHeader* OLEObjectOperatorNegate(RuntimeObjectHeader* object);
RuntimeObjectHeader* OLEObjectOperatorNot(RuntimeObjectHeader* object);

}  // namespace kq
