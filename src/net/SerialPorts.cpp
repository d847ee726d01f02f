/*
 * Keeps a singly linked list threaded through the objects' own next fields, so adding and removing
 * allocate nothing. The list itself takes no reference: only the tick walk and the debugger's
 * lookup lock the objects they reach. New objects go to the front, so one that a handler adds
 * during a walk is first ticked by the next walk.
 */
#include "net/SerialPorts.h"

#include "net/Serial.h"

namespace kq {

namespace {

SerialObject* gSerialList = nullptr;
int32_t gTickSuspensions = 0;

}  // namespace

SerialHold::SerialHold(SerialObject* serial) : mObject(&serial->header) { RuntimeLockObject(mObject); }

SerialHold::~SerialHold() { RuntimeUnlockObject(mObject); }

void SerialListAdd(SerialObject* serial) {
  serial->next = gSerialList;
  gSerialList = serial;
}

void SerialListRemove(SerialObject* serial) {
  // The link is the pointer that leads to the current object, so the front and a middle object are
  // unlinked by the same store. An object that is not on the list changes nothing.
  for (SerialObject** link = &gSerialList; *link; link = &(*link)->next) {
    if (*link == serial) {
      *link = serial->next;
      serial->next = nullptr;
      return;
    }
  }
}

// The object being ticked and the one after it are held: a handler may unlink
// and free any other, and neither of these leaves the list while held.
void SerialTickAll() {
  if (SerialTicksSuspended() || !gSerialList) return;
  SerialObject* serial = gSerialList;
  RuntimeLockObject(&serial->header);
  while (serial) {
    serialTick(serial);
    // Read only after the tick, since its handlers may have changed the list. The next object is
    // locked before this one is released.
    SerialObject* following = serial->next;
    if (following) RuntimeLockObject(&following->header);
    RuntimeUnlockObject(&serial->header);
    serial = following;
  }
}

void SerialTicksSuspend() { ++gTickSuspensions; }

void SerialTicksResume() { --gTickSuspensions; }

bool SerialTicksSuspended() { return gTickSuspensions > 0; }

int32_t DebuggerSerialCount() {
  int32_t count = 0;
  for (SerialObject* serial = gSerialList; serial; serial = serial->next) ++count;
  return count;
}

RuntimeObjectHeader* DebuggerSerialLookup(RuntimeObjectHeader*, int32_t index) {
  SerialObject* serial = gSerialList;
  // Index 2 follows next twice. A negative index leaves the loop at the front object, hence the
  // separate test below.
  for (int32_t i = 0; serial && i < index; ++i) serial = serial->next;
  if (index < 0 || !serial) return nullptr;
  RuntimeLockObject(&serial->header);
  return &serial->header;
}

}  // namespace kq
