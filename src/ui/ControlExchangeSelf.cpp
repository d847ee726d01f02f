// The prologue of a control's event handler in compiled code: the handler's
// Me becomes the control, and its Self the window (or the container) that
// the handler's code belongs to.
#include <string>

#include "kernel/objects/MemberLookup.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/objects/RuntimeClass.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/PaneChildInterface.h"

namespace kq {
namespace {

using WindowMethod = RuntimeObjectHeader* (*)(RuntimeObjectHeader* object);

RuntimeObjectHeader* OwningWindow(RuntimeObjectHeader* object) {
  if (IsControl(object)) {
    RuntimeObjectHeader* window = AsControlObject(object)->window;
    RuntimeLockObject(window);
    return window;
  }
  auto window = reinterpret_cast<WindowMethod>(PaneChildMethod(object, "Window"));
  return window ? window(object) : nullptr;
}

bool IsRectControl(RuntimeObjectHeader* object) { return ObjectIsAClassNamed(object, RectControlClassDefinition()); }

}  // namespace

void RuntimeExchangeSelfAndMe(RuntimeObjectHeader** selfVariable, RuntimeObjectHeader** meVariable) {
  RuntimeObjectHeader* object = *selfVariable;
  *meVariable = object;
  *selfVariable = object ? OwningWindow(object) : nullptr;
}

void RuntimeExchangeSelfAndMeObj(RuntimeObjectHeader** first, RuntimeObjectHeader** second,
                                 RuntimeObjectHeader* value) {
  *second = *first;
  *first = value;
}

// The object itself is not a candidate: only the controls that contain it.
RuntimeObjectHeader* RuntimeExchangeSelfAndMeClass(RuntimeObjectHeader** selfVariable, RuntimeObjectHeader** meVariable,
                                                   RuntimeClass* c) {
  RuntimeObjectHeader* current = *selfVariable;
  *meVariable = current;
  RuntimeObjectHeader* held = nullptr;
  while (IsRectControl(current)) {
    RuntimeObjectHeader* parent = ControlParentGetter(current, 0);
    RuntimeUnlockObject(held);
    held = current = parent;
    if (parent && RuntimeObjectIsa(parent, c)) {
      *selfVariable = parent;
      return parent;
    }
  }
  RuntimeUnlockObject(held);
  const std::string message =
      std::string("couldn't find ") + (c ? StringCStringConst(&c->name) : "") + " in container chain";
  ReportFailure(kControlSource, __LINE__, "false", message.c_str());
  *selfVariable = nullptr;
  return nullptr;
}

}  // namespace kq
