// Event handlers given to one object from C++, as a compiled subclass would
// give them: the object gets an event table of its own (freed with it).
#pragma once

#include <cstdint>
#include <cstdlib>

#include "kernel/objects/RuntimeObject.h"

namespace kq::test {

inline void SetOwnEventHandler(RuntimeObjectHeader* object, int32_t row, void* handler) {
  RuntimeClass* c = object->classPtr;
  if (object->eventTable == c->events.items) {
    auto* rows = static_cast<RuntimeEventEntry*>(std::malloc(sizeof(RuntimeEventEntry) * c->events.count));
    for (uint32_t i = 0; i < c->events.count; ++i) {
      rows[i] = c->events.items[i];
      StringAddRef(&rows[i].name);
    }
    object->eventTable = rows;
  }
  object->eventTable[row].handler = handler;
}

}  // namespace kq::test
