// The bound parts that two-state buttons hand out by name: one object per
// transition ("getCheckedAction", "getUncheckedAction") through which a
// receiver subscribes to that transition alone. Each keeps its button alive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/ObjectList.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

struct TransitionActionObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* button;  // held
  uint8_t checked;              // 1: the transition to checked; 0: to unchecked
  uint8_t pad[3];
};
static_assert(sizeof(TransitionActionObject) == 32 && offsetof(TransitionActionObject, button) == 24 &&
                  offsetof(TransitionActionObject, checked) == 28,
              "transition action instance");

// Where a button keeps the receivers of each transition.
struct TransitionLists {
  size_t checkedOffset;
  size_t uncheckedOffset;
};

// A new action of the class for the bound part's name; nil for other names or a nil button.
RuntimeObjectHeader* NewTransitionAction(ObjectDefinition* actionClass, RuntimeObjectHeader* button, TULOstring name);
// The list of the action's transition; nil when the object is not of the class.
ObjectListNode** TransitionActionList(RuntimeObjectHeader* action, ObjectDefinition* actionClass,
                                      const TransitionLists& lists);
void TransitionActionDestroy(RuntimeObjectHeader* action);
// An action class: its finalizer and its two action methods, with the
// receiver's parameter, as an action source.
ObjectDefinition* BuildTransitionActionClass(const char* className, const ClassDefFunctionRecord& finalizer,
                                             void* add, const char* addName, void* remove, const char* removeName);

}  // namespace kq
