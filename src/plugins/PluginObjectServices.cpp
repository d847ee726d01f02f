#include "plugins/PluginObjectServices.h"

#include "kernel/objects/ObjectEvents.h"
#include "kernel/strings/ExportedStrings.h"

namespace kq {

void TULOLockObject(RuntimeObjectHeader* object) { RuntimeLockObject(object); }

void TULOUnlockObject(RuntimeObjectHeader* object) { RuntimeUnlockObject(object); }

TULOstring TULOLockString(TULOstring s) { return RuntimeLockString(s); }

void TULOUnlockString(TULOstring s) { RuntimeUnlockString(s); }

RuntimeObjectHeader* PluginNewOfSameClass(RuntimeObjectHeader* object) {
  return object && object->classPtr ? RuntimeNewObject(object->classPtr) : nullptr;
}

int32_t TULOCountClassProperties(RuntimeClass* c) { return c ? static_cast<int32_t>(c->properties.count) : 0; }

void* GetEventInstance(RuntimeObjectHeader* object, const ObjectHook* event) {
  return object && event ? ObjectEventHandler(object, event) : nullptr;
}

TULOstring PluginInterpretConstantValue(TULOstring text) { return StringShare(text); }

TextEncodingCode TULOGetStringEncoding(TULOstring s) { return StringEncoding(s); }

void TULOSetStringEncoding(TULOstring s, TextEncodingCode encoding) {
  if (s) s->encoding = encoding;
}

}  // namespace kq
