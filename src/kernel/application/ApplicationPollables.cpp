#include "kernel/application/ApplicationPollables.h"

#include <algorithm>

#include "kernel/application/Application.h"
#include "kernel/objects/MemberLookup.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/containers/SimpleVector.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimeapplication";

SimpleVector<RuntimeObjectPoll*>& ObjectPolls() {
  // Never destroyed: objects may unregister from destructors that run at exit.
  static SimpleVector<RuntimeObjectPoll*>* polls = new SimpleVector<RuntimeObjectPoll*>;
  return *polls;
}

// The first method of the object's _Pollable implementation, or nil.
ObjectPollFunction PollFunctionOf(RuntimeObjectHeader* object) {
  ObjectDefinition* pollable = PollableClassDefinition();
  if (!ObjectIsAClassNamed(object, pollable)) return nullptr;
  void** methods = RuntimeLookupInterfaceVtable(object, ObjectDefinitionToRuntimeClass(pollable));
  return methods ? reinterpret_cast<ObjectPollFunction>(methods[0]) : nullptr;
}

void DeleteObjectPollAt(uint32_t index) {
  RuntimeObjectPoll* poll = ObjectPolls()[index];
  PollableRemove(poll);
  ObjectPolls().RemoveAt(index);
  delete poll;
}

}  // namespace

RuntimeObjectPoll::RuntimeObjectPoll(RuntimeObjectHeader* object, ObjectPollFunction poll)
    : mObject(object), mPoll(poll) {
  RuntimeLockObject(object);
}

RuntimeObjectPoll::~RuntimeObjectPoll() { RuntimeUnlockObject(mObject); }

void RuntimeObjectPoll::Poll() {
  if (!mPoll) return;
  // _Poll may remove its own registration, deleting this wrapper and, with
  // it, the last reference to the object: only locals are used from here on.
  RuntimeObjectHeader* object = mObject;
  ObjectPollFunction poll = mPoll;
  RuntimeLockObject(object);
  poll(object);
  RuntimeUnlockObject(object);
}

void RemoveAllObjectPolls() {
  // Deleting a wrapper releases its object, whose destructor may remove others.
  while (ObjectPolls().Count() > 0) DeleteObjectPollAt(ObjectPolls().Count() - 1);
}

int32_t ApplicationAddPollableObject(RuntimeObjectHeader*, RuntimeObjectHeader* object) {
  if (!object) {
    ReportFailure(kSourcePath, __LINE__, "base");
    return static_cast<int32_t>(ObjectPolls().Count());
  }
  auto* poll = new RuntimeObjectPoll(object, PollFunctionOf(object));
  if (!ObjectPolls().Append(poll)) {
    delete poll;
    return static_cast<int32_t>(ObjectPolls().Count());
  }
  PollableAdd(poll);
  return static_cast<int32_t>(ObjectPolls().Count());
}

void ApplicationRemovePollableObject(RuntimeObjectHeader*, RuntimeObjectHeader* object) {
  for (uint32_t i = ObjectPolls().Count(); i > 0; i = std::min(i - 1, ObjectPolls().Count())) {
    if (ObjectPolls()[i - 1]->Object() == object) DeleteObjectPollAt(i - 1);
  }
}

}  // namespace kq
