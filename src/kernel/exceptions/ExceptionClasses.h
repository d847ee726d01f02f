// The exception classes of the class library: RuntimeException, its nineteen
// subclasses without members of their own, and ObjCException. The run-time
// holds the classes it raises itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Declared only, since pointers to it are all this header needs.
struct Array;

// The subclasses add no fields, so an instance of any of them can be read through this record; an
// ObjCException cannot.
struct RuntimeException {
  RuntimeObjectHeader header;
  int32_t errorNumber;
  TULOstring message;
  Array* stack;  // one-dimensional String array, upper bound -1 when empty
};
// 24 bytes of header and three fields of 4 bytes make 36, which holds only where pointers take 4
// bytes.
static_assert(sizeof(RuntimeException) == 36 && offsetof(RuntimeException, errorNumber) == 24 &&
                  offsetof(RuntimeException, message) == 28 && offsetof(RuntimeException, stack) == 32,
              "exception record");

constexpr uint32_t kExceptionInstanceSize = sizeof(RuntimeException);

// Each of these functions returns the same definition on every call. The first call builds it,
// together with RuntimeException when that is its parent.
ObjectDefinition* RuntimeExceptionClassDefinition();
ObjectDefinition* NilObjectExceptionClassDefinition();
ObjectDefinition* OutOfBoundsExceptionClassDefinition();
ObjectDefinition* IllegalCastExceptionClassDefinition();
ObjectDefinition* FunctionNotFoundExceptionClassDefinition();
ObjectDefinition* TypeMismatchExceptionClassDefinition();
ObjectDefinition* StackOverflowExceptionClassDefinition();
ObjectDefinition* OutOfMemoryExceptionClassDefinition();
ObjectDefinition* KeyNotFoundExceptionClassDefinition();
ObjectDefinition* EndExceptionClassDefinition();
ObjectDefinition* ThreadEndExceptionClassDefinition();
ObjectDefinition* ThreadAlreadyRunningExceptionClassDefinition();
ObjectDefinition* IllegalLockingExceptionClassDefinition();
ObjectDefinition* UnsupportedFormatExceptionClassDefinition();
ObjectDefinition* InvalidParentExceptionClassDefinition();
ObjectDefinition* ServiceNotAvailableExceptionClassDefinition();
ObjectDefinition* NoOpenTransportExceptionClassDefinition();
ObjectDefinition* RegistryAccessErrorExceptionClassDefinition();
ObjectDefinition* KeyChainExceptionClassDefinition();
ObjectDefinition* OLEExceptionClassDefinition();
ObjectDefinition* ObjCExceptionClassDefinition();

// Builds whatever definitions do not exist yet and registers all of them, ObjCException included.
void RegisterExceptionClasses();

// The held classes; each is built from its definition on first use.
RuntimeClass* RuntimeExceptionClass();
RuntimeClass* NilObjectExceptionClass();
RuntimeClass* OutOfBoundsExceptionClass();
RuntimeClass* IllegalCastExceptionClass();
RuntimeClass* FunctionNotFoundExceptionClass();
RuntimeClass* ObjCExceptionClass();

// These replace the held class. The first four report nil, the last two accept it silently.
void SetRuntimeExceptionClass(RuntimeClass* c);
void SetNilObjectExceptionClass(RuntimeClass* c);
void SetOutOfBoundsExceptionClass(RuntimeClass* c);
void SetIllegalCastExceptionClass(RuntimeClass* c);
void SetFunctionNotFoundExceptionClass(RuntimeClass* c);
void SetObjCExceptionClass(RuntimeClass* c);

// Exported through the class definitions.
void RuntimeExceptionInitializer(RuntimeObjectHeader* exception);
void RuntimeExceptionFinalizer(RuntimeObjectHeader* exception);
// Returns the exception's own array, not a copy, with a lock that the caller must release.
Array* RuntimeExceptionStack(RuntimeObjectHeader* exception);
void ObjCExceptionFinalizer(RuntimeObjectHeader* exception);

}  // namespace kq
