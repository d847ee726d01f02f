/*
 * Builds the definitions of the exception classes, hands them to the intrinsic class registry and
 * holds the run-time classes of six of them. Each definition lives in a function-local static, so
 * it is made on first request, and building a subclass first builds RuntimeException as its
 * parent. For a held class the same first request also converts the definition and stores the
 * result in a global slot through the class's setter. The class getters read that slot and start
 * the build when it is still nil. The rest is the code that the definitions point to: initializer,
 * finalizers and the Stack method.
 */
#include "kernel/exceptions/ExceptionClasses.h"

#include <initializer_list>

#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/objects/IntrinsicClassRegistry.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/Array.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/exceptions";

using HeldClassSetter = void (*)(RuntimeClass* c);

// Slots of the held classes, written through the setters below. Nil means that the definition has
// not been built yet, or that nil was stored.
RuntimeClass* gRuntimeExceptionClass = nullptr;
RuntimeClass* gNilObjectExceptionClass = nullptr;
RuntimeClass* gOutOfBoundsExceptionClass = nullptr;
RuntimeClass* gIllegalCastExceptionClass = nullptr;
RuntimeClass* gFunctionNotFoundExceptionClass = nullptr;
RuntimeClass* gObjCExceptionClass = nullptr;

const ArrayTypeRecord kStringArrayType{kTypeArray, &kStringType, 1};

// The offsets are taken from the record, 28 for message and 24 for errorNumber, so they follow a
// field that moves.
const ClassPropertyEntry kRuntimeExceptionProperties[] = {
    {0, "Message", &kStringType, CodeAddress(&stringGetter), "stringGetter",
     CodeAddress(&stringSetter), "stringSetter", offsetof(RuntimeException, message), 0},
    {0, "ErrorNumber", &kIntegerType, CodeAddress(&intGetter), "intGetter",
     CodeAddress(&intSetter), "intSetter", offsetof(RuntimeException, errorNumber), 0},
};

const ClassMethodEntry kRuntimeExceptionMethods[] = {
    {"Stack", &kStringArrayType, nullptr, 0, {CodeAddress(&RuntimeExceptionStack), "RuntimeExceptionStack", {}},
     {}, 0, 0, 0},
};

// The root of the hierarchy: it has no parent, and its instance size covers the whole record, not
// just the object header.
ObjectDefinition* BuildRuntimeException() {
  ObjectDefinition* definition = NewBuiltDefinition("RuntimeException", nullptr, kExceptionInstanceSize);
  definition->initializer = FunctionRecordOf(CodeAddress(&RuntimeExceptionInitializer), "RuntimeExceptionInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&RuntimeExceptionFinalizer), "RuntimeExceptionFinalizer");
  ObjectDefinitionSetIvars(
      definition, ClassDefPropertiesFromTable(kRuntimeExceptionProperties, CountOf(kRuntimeExceptionProperties)));
  ClassDefMethodsFromTable(definition, kRuntimeExceptionMethods, CountOf(kRuntimeExceptionMethods));
  return definition;
}

// A second root, not a subclass of RuntimeException. Its instances are a bare object header, so
// they have no errorNumber, message or stack and must not be cast to RuntimeException.
ObjectDefinition* BuildObjCException() {
  ObjectDefinition* definition = NewBuiltDefinition("ObjCException", nullptr, kObjectHeaderSize);
  definition->finalizer = FunctionRecordOf(CodeAddress(&ObjCExceptionFinalizer), "ObjCExceptionFinalizer");
  return definition;
}

// Asking for the parent's definition here builds it if needed, so subclasses may be requested in
// any order. They add no fields and therefore keep the parent's instance size.
ObjectDefinition* BuildSubclass(const char* name) {
  return NewBuiltDefinition(name, RuntimeExceptionClassDefinition(), kExceptionInstanceSize);
}

// The class found by the definition's name, else built from the definition.
ObjectDefinition* Held(ObjectDefinition* definition, HeldClassSetter hold) {
  // This runs while the caller's static is still being initialized, so neither the conversion nor
  // the setter may ask for the same definition again.
  hold(ObjectDefinitionConvert(definition));
  return definition;
}

// The builder fills the slot the first time it runs.
RuntimeClass* HeldClass(RuntimeClass* const& held, ObjectDefinition* (*builder)()) {
  // The slot is passed by reference so that the return below sees what the builder has just
  // stored. Once the definition exists the builder stores nothing more: a slot set back to nil
  // afterwards stays nil.
  if (!held) builder();
  return held;
}

// Nil is reported but, once the report returns, stored all the same. The reported line is this one
// whichever setter was called.
void SetAsserting(RuntimeClass*& slot, RuntimeClass* c) {
  if (!c) ReportFailure(kSourcePath, __LINE__, "exc");
  slot = c;
}

// One dimension with upper bound -1, that is, no elements.
Array* NewEmptyStack() { return CreateArray(1, kArrayString, -1); }

}  // namespace

// Each definition is built once, on first use.
#define KQ_EXCEPTION_SUBCLASS(Name)                                  \
  ObjectDefinition* Name##ClassDefinition() {                        \
    static ObjectDefinition* const definition = BuildSubclass(#Name); \
    return definition;                                               \
  }
// Name yields three things: NilObjectException gives the class name string, the function
// NilObjectExceptionClassDefinition and the setter SetNilObjectExceptionClass. A class listed with
// this macro therefore needs a setter of that exact form.
#define KQ_HELD_EXCEPTION_SUBCLASS(Name)                                                   \
  ObjectDefinition* Name##ClassDefinition() {                                              \
    static ObjectDefinition* const definition = Held(BuildSubclass(#Name), &Set##Name##Class); \
    return definition;                                                                     \
  }

// Written out because it has its own builder; the macros make only subclasses of this class.
ObjectDefinition* RuntimeExceptionClassDefinition() {
  static ObjectDefinition* const definition = Held(BuildRuntimeException(), &SetRuntimeExceptionClass);
  return definition;
}

KQ_HELD_EXCEPTION_SUBCLASS(NilObjectException)
KQ_HELD_EXCEPTION_SUBCLASS(OutOfBoundsException)
KQ_HELD_EXCEPTION_SUBCLASS(IllegalCastException)
KQ_HELD_EXCEPTION_SUBCLASS(FunctionNotFoundException)
KQ_EXCEPTION_SUBCLASS(TypeMismatchException)
KQ_EXCEPTION_SUBCLASS(StackOverflowException)
KQ_EXCEPTION_SUBCLASS(OutOfMemoryException)
KQ_EXCEPTION_SUBCLASS(KeyNotFoundException)
KQ_EXCEPTION_SUBCLASS(EndException)
KQ_EXCEPTION_SUBCLASS(ThreadEndException)
KQ_EXCEPTION_SUBCLASS(ThreadAlreadyRunningException)
KQ_EXCEPTION_SUBCLASS(IllegalLockingException)
KQ_EXCEPTION_SUBCLASS(UnsupportedFormatException)
KQ_EXCEPTION_SUBCLASS(InvalidParentException)
KQ_EXCEPTION_SUBCLASS(ServiceNotAvailableException)
KQ_EXCEPTION_SUBCLASS(NoOpenTransportException)
KQ_EXCEPTION_SUBCLASS(RegistryAccessErrorException)
KQ_EXCEPTION_SUBCLASS(KeyChainException)
KQ_EXCEPTION_SUBCLASS(OLEException)

#undef KQ_EXCEPTION_SUBCLASS
#undef KQ_HELD_EXCEPTION_SUBCLASS

ObjectDefinition* ObjCExceptionClassDefinition() {
  static ObjectDefinition* const definition = Held(BuildObjCException(), &SetObjCExceptionClass);
  return definition;
}

// Calling the builders also converts the held classes and fills their slots, each before its
// definition is registered. A new exception class has to be added to this list as well as to the
// macro lines above.
void RegisterExceptionClasses() {
  for (ObjectDefinition* (*builder)() : {
           RuntimeExceptionClassDefinition, NilObjectExceptionClassDefinition,
           NoOpenTransportExceptionClassDefinition, RegistryAccessErrorExceptionClassDefinition,
           ServiceNotAvailableExceptionClassDefinition, IllegalCastExceptionClassDefinition,
           InvalidParentExceptionClassDefinition, StackOverflowExceptionClassDefinition,
           TypeMismatchExceptionClassDefinition, OutOfBoundsExceptionClassDefinition,
           OutOfMemoryExceptionClassDefinition, KeyNotFoundExceptionClassDefinition, EndExceptionClassDefinition,
           UnsupportedFormatExceptionClassDefinition, KeyChainExceptionClassDefinition, OLEExceptionClassDefinition,
           FunctionNotFoundExceptionClassDefinition, IllegalLockingExceptionClassDefinition,
           ThreadAlreadyRunningExceptionClassDefinition, ThreadEndExceptionClassDefinition,
           ObjCExceptionClassDefinition}) {
    RegisterIntrinsicClass(builder());
  }
}

// With an empty slot the path is: definition function, BuildRuntimeException, Held,
// SetRuntimeExceptionClass, then back here to read the slot. With a filled slot nothing is built.
RuntimeClass* RuntimeExceptionClass() {
  return HeldClass(gRuntimeExceptionClass, RuntimeExceptionClassDefinition);
}
RuntimeClass* NilObjectExceptionClass() {
  return HeldClass(gNilObjectExceptionClass, NilObjectExceptionClassDefinition);
}
RuntimeClass* OutOfBoundsExceptionClass() {
  return HeldClass(gOutOfBoundsExceptionClass, OutOfBoundsExceptionClassDefinition);
}
RuntimeClass* IllegalCastExceptionClass() {
  return HeldClass(gIllegalCastExceptionClass, IllegalCastExceptionClassDefinition);
}
RuntimeClass* FunctionNotFoundExceptionClass() {
  return HeldClass(gFunctionNotFoundExceptionClass, FunctionNotFoundExceptionClassDefinition);
}
RuntimeClass* ObjCExceptionClass() { return HeldClass(gObjCExceptionClass, ObjCExceptionClassDefinition); }

// A class stored before the definition is first built lasts only until then, because building it
// stores the converted class over it.
void SetRuntimeExceptionClass(RuntimeClass* c) { SetAsserting(gRuntimeExceptionClass, c); }
void SetNilObjectExceptionClass(RuntimeClass* c) { SetAsserting(gNilObjectExceptionClass, c); }
void SetOutOfBoundsExceptionClass(RuntimeClass* c) { SetAsserting(gOutOfBoundsExceptionClass, c); }
void SetIllegalCastExceptionClass(RuntimeClass* c) { SetAsserting(gIllegalCastExceptionClass, c); }
// Unlike the four setters above, this one and the next take nil without a report.
void SetFunctionNotFoundExceptionClass(RuntimeClass* c) { gFunctionNotFoundExceptionClass = c; }
void SetObjCExceptionClass(RuntimeClass* c) { gObjCExceptionClass = c; }

// Only the stack is set up. The message is left as the allocation made it, and since the finalizer
// releases it, it must hold a valid value by then.
void RuntimeExceptionInitializer(RuntimeObjectHeader* exception) {
  reinterpret_cast<RuntimeException*>(exception)->stack = NewEmptyStack();
}

// Gives up the record's own hold on the message and the stack, then clears both fields so that no
// stale pointer stays behind.
void RuntimeExceptionFinalizer(RuntimeObjectHeader* exception) {
  auto* record = reinterpret_cast<RuntimeException*>(exception);
  StringRelease(record->message);
  record->message = nullptr;
  RuntimeUnlockArray(record->stack);
  record->stack = nullptr;
}

// The extra lock belongs to the caller, who must undo it with RuntimeUnlockArray. It is separate
// from the record's own, which the finalizer gives up.
Array* RuntimeExceptionStack(RuntimeObjectHeader* exception) {
  Array* stack = reinterpret_cast<RuntimeException*>(exception)->stack;
  RuntimeLockArray(stack);
  return stack;
}

// Nothing to release, as the instance has no fields of its own.
void ObjCExceptionFinalizer(RuntimeObjectHeader*) {}

}  // namespace kq
