// Type tests and casts of run-time objects.
#include "kernel/exceptions/ExceptionRaise.h"
#include "kernel/loader/ExportIndex.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {
namespace {

bool ClassChainContains(const RuntimeClass* c, const RuntimeClass* wanted) {
  for (; c; c = c->super) {
    if (c == wanted) return true;
  }
  return false;
}

// Follows the supers of each listed interface, so a class that lists only an interface derived
// from the wanted one passes too.
bool ImplementsInterface(RuntimeClass* c, const RuntimeClass* interface) {
  const RuntimeInterfaceEntry* entries = RuntimeClassInterfaces(c);
  for (uint32_t i = 0; i < c->interfaceCount; ++i) {
    if (ClassChainContains(entries[i].interfaceClass, interface)) return true;
  }
  return false;
}

bool IsNamedOLEObject(const RuntimeClass* c) { return AsciiEqualNoCase(StringCStringConst(&c->name), "OLEObject"); }

// OLE objects of any class may be cast to a subclass of OLEObject.
bool IsOLEObjectCast(const RuntimeObjectHeader* object, const RuntimeClass* target) {
  // Goes by name, ignoring ASCII case, and looks only at the target's immediate super: a class two
  // levels below OLEObject does not qualify through its grandparent.
  return target->super && IsNamedOLEObject(object->classPtr) && IsNamedOLEObject(target->super);
}

}  // namespace

bool RuntimeObjectIsa(RuntimeObjectHeader* object, RuntimeClass* c) {
  if (!object) return false;
  // A null class accepts any object, but a null object has been refused above, so null against
  // null is false.
  if (!c) return true;
  if (c->isAnInterface) return ImplementsInterface(object->classPtr, c);
  return ClassChainContains(object->classPtr, c);
}

void** RuntimeLookupInterfaceVtable(RuntimeObjectHeader* object, RuntimeClass* interface) {
  if (!object || !interface) {
    RaiseNilObjectException();
    return nullptr;
  }
  if (interface->isAnInterface) {
    RuntimeClass* c = object->classPtr;
    const RuntimeInterfaceEntry* entries = RuntimeClassInterfaces(c);
    for (uint32_t i = 0; i < c->interfaceCount; ++i) {
      // Needs an entry for exactly this interface. RuntimeObjectIsa can therefore say yes through
      // a derived interface where this lookup raises the cast exception.
      if (entries[i].interfaceClass == interface) return entries[i].methodTable;
    }
  }
  RaiseIllegalCastException();
  return nullptr;
}

RuntimeObjectHeader* RuntimeCheckCast(RuntimeObjectHeader* object, RuntimeClass* c) {
  if (!object || !c) return object;
  if (RuntimeObjectIsa(object, c) || IsOLEObjectCast(object, c)) {
    // The result of a successful test carries a reference of its own, which the caller must give
    // back with RuntimeUnlockObject.
    RuntimeLockObject(object);
    return object;
  }
  RaiseIllegalCastException();
  return nullptr;
}

}  // namespace kq
