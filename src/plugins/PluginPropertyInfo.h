// Properties of run-time classes found by name for plug-ins, remembered per
// class and name (also when the class has none of that name), so that a
// plug-in reading a property in a loop searches the class once.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "plugins/PluginPropertyNumbers.h"

namespace kq {

struct PropertyInfo {
  TULOstring typeName;  // as the property's declaration names it, such as "Int32" or "Graphics"
  void* getter;         // called as getter(object, parameter)
  void* setter;         // called as setter(object, parameter, value)
  uint32_t parameter;
  // What the type name says, worked out once.
  uint32_t typeGroups;  // TypeGroup bits
  bool isNumber;        // numberKind holds the type's kind
  NumberKind numberKind;
};

enum class PropertyUse { kRead, kWrite };

// The property of the object's class with that name (any case), or nil when
// there is none, or it has no getter (kRead) or no setter (kWrite).
const PropertyInfo* PluginPropertyInfoLookup(RuntimeObjectHeader* object, const char* name, PropertyUse use);

// The class is going away: nothing found in it is kept, so that a class made
// later at its address is searched anew.
void PluginPropertyInfoForget(const RuntimeClass* c);

}  // namespace kq
