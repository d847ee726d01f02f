// The calls that would reach the automation object: each raises and hands
// back its neutral value.
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"
#include "unsupported/OLEObject.h"

namespace kq {
namespace {

// Goes with the message into each exception raised through RaiseOLENotSupported.
constexpr int32_t kOLENotSupportedErrorNumber = 1;

// What ValueArray hands back: a one-dimensional array of Variants with no element.
Array* NewEmptyVariantArray() { return CreateArray(1, kArrayObject, -1); }

}  // namespace

// The message is made here and released here, after the raise. That release, and the return
// statements of the callers, count on the raise coming back to this point instead of unwinding the
// stack, so a caller must still give a proper result.
void RaiseOLENotSupported() {
  TULOstring message = StringFromLiteral("OLE not supported on this platform.");
  RaiseNewExceptionWithMessage(OLEExceptionClassDefinition(), message, kOLENotSupportedErrorNumber);
  StringRelease(message);
}

// There is nothing to set up, but the function must exist because the class definition takes its
// address as the initializer.
void OLEObjectConstructor(RuntimeObjectHeader*) {}

// Needed in the same way, as the address of the finalizer.
void OLEObjectDestructor(RuntimeObjectHeader*) {}

void OLEObjectCopyConstructor(RuntimeObjectHeader*, RuntimeObjectHeader*) {}

void OLEObjectProgramIDConstructor(RuntimeObjectHeader*, TULOstring) {}

void OLEObjectNewInstanceConstructor(RuntimeObjectHeader*, TULOstring, bool) {}

// Neither pointer is followed, so null is accepted for both and the target keeps its old contents.
int32_t COMVARIANTToKQVariant(void*, RuntimeObjectHeader**) { return 0; }

int32_t KQVariantToCOMVARIANT(RuntimeObjectHeader*, void*) { return 0; }

RuntimeObjectHeader* OLEObjectInvoke(RuntimeObjectHeader*, TULOstring) {
  RaiseOLENotSupported();
  // Runs once the raise has returned, so the caller gets nil and not an undefined value.
  return nullptr;
}

void OLEObjectInvokeNoReturnValue(RuntimeObjectHeader*, TULOstring) { RaiseOLENotSupported(); }

RuntimeObjectHeader* OLEObjectInvokeWithParams(RuntimeObjectHeader*, TULOstring, Array*) {
  RaiseOLENotSupported();
  return nullptr;
}

void OLEObjectInvokeWithParamsNoReturnValue(RuntimeObjectHeader*, TULOstring, Array*) { RaiseOLENotSupported(); }

RuntimeObjectHeader* OLEObjectPropertyGetter(RuntimeObjectHeader*, TULOstring) {
  RaiseOLENotSupported();
  return nullptr;
}

void OLEObjectPropertySetter(RuntimeObjectHeader*, TULOstring, RuntimeObjectHeader*) { RaiseOLENotSupported(); }

void OLEObjectPropertySetterWithValue(RuntimeObjectHeader*, TULOstring, bool, RuntimeObjectHeader*) {
  RaiseOLENotSupported();
}

void OLEObjectPropertySetterWithParameters(RuntimeObjectHeader*, TULOstring, Array*, RuntimeObjectHeader*) {
  RaiseOLENotSupported();
}

// The exception is raised first and the array made afterwards, a new one on each call, so no two
// callers share a result.
Array* OLEObjectPropertyArrayGetter(RuntimeObjectHeader*, TULOstring) {
  RaiseOLENotSupported();
  return NewEmptyVariantArray();
}

Array* OLEObjectPropertyArrayWithParametersGetter(RuntimeObjectHeader*, TULOstring, Array*) {
  RaiseOLENotSupported();
  return NewEmptyVariantArray();
}

// The member name is not looked at: with no object to ask, any name raises,
// nil and empty ones included.
void OLEObjectNoReturnOperatorLookup(RuntimeObjectHeader*, TULOstring, Array*) { RaiseOLENotSupported(); }

// Takes the same arguments as the form without a result, but has to hand back nil after the raise.
RuntimeObjectHeader* OLEObjectOperatorLookup(RuntimeObjectHeader*, TULOstring, Array*) {
  RaiseOLENotSupported();
  return nullptr;
}

void OLEObjectOperatorLookupSetterWithParameters(RuntimeObjectHeader*, TULOstring, Array*, RuntimeObjectHeader*) {
  RaiseOLENotSupported();
}

// Does not go through RaiseOLENotSupported, so asking for the type name gives nil and no
// exception.
TULOstring OLEObjectTypeName(RuntimeObjectHeader*) { return nullptr; }

}  // namespace kq
