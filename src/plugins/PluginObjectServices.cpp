/*
 * Gives plug-ins thin exported entries to the runtime's reference counting, object creation, event
 * and string functions. Each entry first passes its name and its caller's return address to
 * PluginCallIsOwn; if that refuses, it returns a neutral value or does nothing.
 */
#include "plugins/PluginObjectServices.h"

#include "kernel/objects/ObjectEvents.h"
#include "kernel/strings/ExportedStrings.h"
#include "plugins/PluginThreadCalls.h"

namespace kq {

void TULOLockObject(RuntimeObjectHeader* object) {
  if (!PluginCallIsOwn("TULOLockObject", __builtin_return_address(0))) return;
  // A null object is handed on as it is, unlike in PluginNewOfSameClass and GetEventInstance,
  // which test for it here.
  RuntimeLockObject(object);
}

void TULOUnlockObject(RuntimeObjectHeader* object) {
  if (!PluginCallIsOwn("TULOUnlockObject", __builtin_return_address(0))) return;
  RuntimeUnlockObject(object);
}

TULOstring TULOLockString(TULOstring s) {
  if (!PluginCallIsOwn("TULOLockString", __builtin_return_address(0))) return nullptr;
  return RuntimeLockString(s);
}

void TULOUnlockString(TULOstring s) {
  if (!PluginCallIsOwn("TULOUnlockString", __builtin_return_address(0))) return;
  RuntimeUnlockString(s);
}

RuntimeObjectHeader* PluginNewOfSameClass(RuntimeObjectHeader* object) {
  if (!PluginCallIsOwn("PluginNewOfSameClass", __builtin_return_address(0))) return nullptr;
  // The class comes from the object's own header, so an instance of a derived class yields another
  // of that derived class.
  return object && object->classPtr ? RuntimeNewObject(object->classPtr) : nullptr;
}

int32_t TULOCountClassProperties(RuntimeClass* c) {
  if (!PluginCallIsOwn("TULOCountClassProperties", __builtin_return_address(0))) return 0;
  return c ? static_cast<int32_t>(c->properties.count) : 0;
}

void* GetEventInstance(RuntimeObjectHeader* object, const ObjectHook* event) {
  if (!PluginCallIsOwn("GetEventInstance", __builtin_return_address(0))) return nullptr;
  return object && event ? ObjectEventHandler(object, event) : nullptr;
}

TULOstring PluginInterpretConstantValue(TULOstring text) {
  if (!PluginCallIsOwn("PluginInterpretConstantValue", __builtin_return_address(0))) return nullptr;
  return StringShare(text);
}

TextEncodingCode TULOGetStringEncoding(TULOstring s) {
  // A refused call returns a value-initialized code, without looking at the string.
  if (!PluginCallIsOwn("TULOGetStringEncoding", __builtin_return_address(0))) return {};
  return StringEncoding(s);
}

void TULOSetStringEncoding(TULOstring s, TextEncodingCode encoding) {
  if (!PluginCallIsOwn("TULOSetStringEncoding", __builtin_return_address(0))) return;
  // The encoding lives in the string record, so everyone holding a reference to this record sees
  // the new label. The bytes stay as they are, and a null string is ignored.
  if (s) s->encoding = encoding;
}

}  // namespace kq
