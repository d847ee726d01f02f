/*
 * Creates, compares, casts and describes delegates, which hold a function address together with a
 * counted target object and a counted signature text. RuntimeCreateDelegate takes both references
 * and DelegateFinalizer gives them back, so the two must stay in step when a counted field is
 * added. Creation and cast checking both go through DelegateClass, whose one static record
 * identifies a delegate. The generic functions at the end only forward their arguments to a
 * function pointer.
 */
#include "kernel/objects/Delegate.h"

#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/loader/Loader.h"
#include "kernel/strings/ValueStrings.h"

namespace kq {
namespace {

// Gives back the two references that RuntimeCreateDelegate took; creationArgument and function are
// plain addresses and need no release.
void DelegateFinalizer(RuntimeObjectHeader* object) {
  auto* delegate = reinterpret_cast<RuntimeDelegate*>(object);
  RuntimeUnlockObject(delegate->target);
  StringRelease(delegate->signature);
}

// The symbol whose address is exactly the function's, or nil.
TULOstring SymbolNameOf(const void* function) {
  // The name starts as nil so that the release below has a defined value even when the lookup
  // finds nothing. A name that is found but rejected, for instance at distance 4, is released
  // here; an accepted name passes to the caller with its reference.
  TULOstring name = nullptr;
  uint32_t distance = 0;
  if (LookupSymbolForAddress(function, &name, &distance) && distance == 0 && StringLength(name) != 0) return name;
  StringRelease(name);
  return nullptr;
}

}  // namespace

RuntimeClass* DelegateClass() {
  // Built once, on the first call. Later calls return the same address, which the is-a test in
  // RuntimeCheckDelegateCast relies on.
  static RuntimeClass delegateClass = [] {
    RuntimeClass made{};
    made.name = StringFromLiteral("Delegate");
    made.instanceSize = sizeof(RuntimeDelegate);
    made.finalizer = &DelegateFinalizer;
    return made;
  }();
  return &delegateClass;
}

RuntimeDelegate* RuntimeCreateDelegate(void* creationArgument, void* function, RuntimeObjectHeader* target,
                                       TULOstring signature) {
  // Both are tested before the object is made, so this failure leaves nothing to undo.
  if (!creationArgument || !function) {
    RaiseNilObjectException();
    return nullptr;
  }
  auto* delegate = reinterpret_cast<RuntimeDelegate*>(RuntimeNewObject(DelegateClass()));
  if (!delegate) return nullptr;
  delegate->creationArgument = creationArgument;
  delegate->function = function;
  // The references are taken only once the object exists, so the early returns above leave both
  // counts untouched.
  RuntimeLockObject(target);
  delegate->target = target;
  StringAddRef(&signature);
  delegate->signature = signature;
  return delegate;
}

bool RuntimeCompareDelegates(RuntimeDelegate* a, RuntimeDelegate* b) {
  // Two nil delegates are equal, and a nil one never equals a real one. Otherwise function and
  // target decide; signature and creationArgument are not compared.
  if (!a || !b) return a == b;
  return a->function == b->function && a->target == b->target;
}

RuntimeObjectHeader* RuntimeCheckDelegateCast(RuntimeObjectHeader* object, TULOstring signature) {
  if (!object) return nullptr;
  auto* delegate = reinterpret_cast<RuntimeDelegate*>(object);
  // The class is tested first, because the signature field may be read only in a real delegate.
  // Success adds a reference for the caller, while a nil object comes back as nil without an
  // exception.
  if (RuntimeObjectIsa(object, DelegateClass()) && StringCompareNoCase(delegate->signature, signature) == 0) {
    RuntimeLockObject(object);
    return object;
  }
  RaiseIllegalCastException();
  return nullptr;
}

TULOstring DelegateTargetGetter(RuntimeDelegate* delegate) {
  if (!delegate || !delegate->function) return StringFromLiteral("Nil");
  // The symbol name is preferred; without an exact match the text is "&h" followed by the address
  // in hexadecimal. Either way the caller receives a string of its own to release.
  if (TULOstring name = SymbolNameOf(delegate->function)) return name;
  TULOstring digits = UInt32ToHexString(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(delegate->function)));
  TULOstring text = StringFromLiteral("&h");
  StringAppend(&text, digits);
  StringRelease(digits);
  return text;
}

// The function is called without a nil test, so the caller must supply a valid one that takes
// three 32-bit words.
uint32_t RuntimeGenericInvoker(GenericFunction3 function, uint32_t a, uint32_t b, uint32_t c) {
  return function(a, b, c);
}

uint32_t RuntimeGenericGetter(GenericFunction3 function, uint32_t a, uint32_t b, uint32_t c) {
  return function(a, b, c);
}

uint32_t RuntimeGenericSetter(GenericFunction4 function, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return function(a, b, c, d);
}

}  // namespace kq
