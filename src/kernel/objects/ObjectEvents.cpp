#include "kernel/objects/ObjectEvents.h"

namespace kq {

void* ObjectEventHandler(RuntimeObjectHeader* object, const ObjectHook* token) {
  if (!object || !object->eventTable || !token) return nullptr;
  const RuntimeClass* c = object->classPtr;
  if (!c || c->events.count == 0) return nullptr;
  // A token of an event the class does not have would read past the rows.
  if (token->eventNumber < 0 || static_cast<uint32_t>(token->eventNumber) >= c->events.count) return nullptr;
  return object->eventTable[token->eventNumber].handler;
}

}  // namespace kq
