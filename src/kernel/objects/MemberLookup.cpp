#include "kernel/objects/MemberLookup.h"

#include "kernel/exceptions/RuntimeAssert.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/Object Model/memberlookup";

bool ChainHoldsClassNamed(const RuntimeClass* c, TULOstring name) {
  for (; c; c = c->super) {
    if (StringCompareNoCase(c->name, name) == 0) return true;
  }
  return false;
}

}  // namespace

void* ClassLookupMemberByName(RuntimeObjectHeader* object, TULOstring name) {
  if (!object) return nullptr;
  const RuntimeClass* c = object->classPtr;
  if (!c) {
    ReportFailure(kSourcePath, 0, "classPtr");
    return nullptr;
  }
  for (uint32_t i = 0; i < c->methods.count; ++i) {
    if (StringCompareNoCase(c->methods.items[i].name, name) == 0) return c->methods.items[i].function;
  }
  return nullptr;
}

void* ObjectFindInterfaceMethod(RuntimeObjectHeader* object, const ObjectDefinition* interfaceDefinition,
                                TULOstring name) {
  if (!ObjectIsAClassNamed(object, interfaceDefinition)) return nullptr;
  return ClassLookupMemberByName(object, name);
}

bool ObjectIsAClassNamed(RuntimeObjectHeader* object, const ObjectDefinition* definition) {
  // Is-a of a nil class answers true, which would make every object an
  // instance of a class that does not exist.
  RuntimeClass* c = ObjectDefinitionToRuntimeClass(definition);
  if (!c) return false;
  if (RuntimeObjectIsa(object, c)) return true;
  // One definition may stand behind two classes of its name: the one the
  // run-time built for a plug-in's class to derive from, and the one compiled
  // code declared later. An instance of either is an instance of the class.
  return object && !c->isAnInterface && ChainHoldsClassNamed(object->classPtr, definition->className);
}

}  // namespace kq
