// Application objects polled once per main-loop iteration: each registered
// object gets a wrapper on the pollable list that calls its "_Poll" method
// when its class implements _Pollable.
#pragma once

#include "kernel/application/Pollable.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

using ObjectPollFunction = void (*)(RuntimeObjectHeader* object);

class RuntimeObjectPoll final : public Pollable {
 public:
  // Holds a reference to the object; poll may be nil.
  RuntimeObjectPoll(RuntimeObjectHeader* object, ObjectPollFunction poll);
  ~RuntimeObjectPoll();
  RuntimeObjectPoll(const RuntimeObjectPoll&) = delete;
  RuntimeObjectPoll& operator=(const RuntimeObjectPoll&) = delete;

  void Poll() override;
  RuntimeObjectHeader* Object() const { return mObject; }

 private:
  RuntimeObjectHeader* mObject;
  ObjectPollFunction mPoll;
};

// Takes every wrapper off the pollable list, last first, and deletes it.
void RemoveAllObjectPolls();

}  // namespace kq
