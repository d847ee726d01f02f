/*
 * Serves plug-ins that ask for classes, instances, interface routines and property descriptions.
 * Each exported function first passes its own name and return address to PluginCallIsOwn, and
 * gives nil or false when that refuses the call. Names are sought in two places, the run-time's
 * class list and the definitions that PluginTakenNameLookup finds, and the two exports that take a
 * class name search them in opposite orders. A definition found there is used only when
 * PluginDefinitionIsComplete accepts it.
 */
#include "plugins/PluginClassServices.h"

#include <string>

#include "kernel/objects/MemberLookup.h"
#include "plugins/PluginClassBuild.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginMethodRendering.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {
namespace {

// The loop ends through found instead of returning, so that key is released whether or not a class
// matches.
RuntimeClass* CompiledClassNamed(const char* name) {
  TULOstring key = StringFromLiteral(name);
  RuntimeClass* found = nullptr;
  for (RuntimeClass* c = RuntimeGetClassList(); c && !found; c = c->next) {
    if (StringCompareNoCase(c->name, key) == 0) found = c;
  }
  StringRelease(key);
  return found;
}

}  // namespace

RuntimeClass* pluginObjectType(const char* name) {
  if (!PluginCallIsOwn("pluginObjectType", __builtin_return_address(0))) return nullptr;
  if (!name) return nullptr;
  if (RuntimeClass* c = CompiledClassNamed(name)) return c;
  ObjectDefinition* definition = PluginTakenNameLookup(name);
  return definition && PluginDefinitionIsComplete(definition) ? ObjectDefinitionConvert(definition) : nullptr;
}

RuntimeObjectHeader* PluginNewInstance(const char* name) {
  if (!PluginCallIsOwn("PluginNewInstance", __builtin_return_address(0))) return nullptr;
  if (!name) return nullptr;
  if (ObjectDefinition* definition = PluginTakenNameLookup(name)) {
    // A name with a definition does not fall through to the class list: an incomplete definition
    // gives nil.
    return PluginDefinitionIsComplete(definition) ? ObjectDefinitionNewInstance(definition) : nullptr;
  }
  RuntimeClass* c = CompiledClassNamed(name);
  return c ? RuntimeNewObject(c) : nullptr;
}

void* GetInterfaceRoutine(RuntimeObjectHeader* object, const char* interfaceName, const char* routineName) {
  if (!PluginCallIsOwn("GetInterfaceRoutine", __builtin_return_address(0))) return nullptr;
  const ObjectDefinition* interface = PluginClassAliasLookup(interfaceName);
  if (!object || !routineName || !interface || !interface->isInterface) return nullptr;
  TULOstring routine = StringFromLiteral(routineName);
  void* function = ObjectFindInterfaceMethod(object, interface, routine);
  StringRelease(routine);
  return function;
}

bool TULOGetClassProperty(RuntimeClass* c, int32_t index, void** getter, void** setter, uint32_t* parameter,
                          TULOstring* declaration) {
  if (!PluginCallIsOwn("TULOGetClassProperty", __builtin_return_address(0))) return false;
  // With three properties, indexes 0 to 2 pass, and -1 and 3 fail.
  if (!c || index < 0 || static_cast<uint32_t>(index) >= c->properties.count) return false;
  const RuntimePropertyEntry& property = c->properties.items[index];
  if (getter) *getter = property.getter;
  if (setter) *setter = property.setter;
  if (parameter) *parameter = property.parameter;
  std::string text;
  // A failed rendering leaves declaration unwritten though the call still returns true.
  if (declaration && PluginRenderProperty(property, &text)) {
    *declaration = StringFromBytes(text.data(), static_cast<uint32_t>(text.size()), kEncodingUTF8);
  }
  return true;
}

}  // namespace kq
