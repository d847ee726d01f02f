// The process-wide list of Serial objects, front first, which the main loop
// and the polling task tick.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct SerialObject;

void SerialListAdd(SerialObject* serial);
void SerialListRemove(SerialObject* serial);

// Ticks every object of the list, front first (the tick skips closed ports).
// An event handler may close or destroy any port, its own included.
void SerialTickAll();

// While suspended more often than resumed, every tick returns at once.
void SerialTicksSuspend();
void SerialTicksResume();
bool SerialTicksSuspended();

// Exported under the debugger's names: how many objects the list holds, and
// the index-th from the front (0 first) with a reference added, nil when the
// list is shorter.
int32_t DebuggerSerialCount();
RuntimeObjectHeader* DebuggerSerialLookup(RuntimeObjectHeader* ignored, int32_t index);

// Holds a Serial object for a call that may fire events, whose handlers may
// drop the application's last reference to it.
class SerialHold {
 public:
  explicit SerialHold(SerialObject* serial);
  ~SerialHold();
  SerialHold(const SerialHold&) = delete;
  SerialHold& operator=(const SerialHold&) = delete;

 private:
  RuntimeObjectHeader* mObject;
};

}  // namespace kq
