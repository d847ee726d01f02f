// The references, objects, classes, strings and events that plug-ins reach
// through the export table. Each takes nil where an object is asked for and
// then answers the neutral value.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeClass.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported.
void TULOLockObject(RuntimeObjectHeader* object);
void TULOUnlockObject(RuntimeObjectHeader* object);
TULOstring TULOLockString(TULOstring s);
void TULOUnlockString(TULOstring s);
// A new instance of the object's class (the caller's reference).
RuntimeObjectHeader* PluginNewOfSameClass(RuntimeObjectHeader* object);
int32_t TULOCountClassProperties(RuntimeClass* c);
// The object's handler of the event (also exported as GetEventInstancePPC);
// nil when it has none.
void* GetEventInstance(RuntimeObjectHeader* object, const ObjectHook* event);
// The text itself, with one more reference.
TULOstring PluginInterpretConstantValue(TULOstring text);
// ASCII for nil.
TextEncodingCode TULOGetStringEncoding(TULOstring s);
// Relabels the text without converting it.
void TULOSetStringEncoding(TULOstring s, TextEncodingCode encoding);

}  // namespace kq
