// Event handlers given to one object rather than to its class: the object
// gets an event table of its own, and the handler goes into the row of the
// event's name.
#include <cstdlib>
#include <string>

#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeClass.h"
#include "ui/ControlClass.h"
#include "ui/ControlWindow.h"

namespace kq {
namespace {

// The copy is freed with the object.
void GiveOwnEventTable(RuntimeObjectHeader* object) {
  RuntimeClass* c = object->classPtr;
  if (object->eventTable != c->events.items) return;
  auto* rows = static_cast<RuntimeEventEntry*>(std::malloc(sizeof(RuntimeEventEntry) * c->events.count));
  if (!rows) return;
  for (uint32_t i = 0; i < c->events.count; ++i) {
    rows[i] = c->events.items[i];
    StringAddRef(&rows[i].name);
  }
  object->eventTable = rows;
}

}  // namespace

int32_t EventRowNamed(RuntimeObjectHeader* object, TULOstring name) {
  if (!object || !object->classPtr || !object->eventTable) return -1;
  for (uint32_t i = object->classPtr->events.count; i-- > 0;) {
    if (StringCompareNoCase(object->eventTable[i].name, name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

void RuntimeInstallInstanceEventHandler(RuntimeObjectHeader* object, TULOstring eventName, void* handler) {
  if (!object) {
    ReportFailure(kControlSource, __LINE__, "target");
    return;
  }
  if (!object->classPtr) {
    ReportFailure(kControlSource, __LINE__, "target->classPtr");
    return;
  }
  GiveOwnEventTable(object);
  const int32_t row = EventRowNamed(object, eventName);
  if (row < 0) return;
  if (object->eventTable[row].handler) {
    const std::string message = std::string("Attempting to implement an event that was already implemented. Class ") +
                                StringCStringConst(&object->classPtr->name) + ", Event " +
                                StringCStringConst(&eventName);
    ReportFailure(kControlSource, __LINE__, "NULL == target->eventTable[ctr].vector", message.c_str());
  }
  object->eventTable[row].handler = handler;
}

}  // namespace kq
