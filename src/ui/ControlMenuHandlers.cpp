// A control's own menu handlers, which menu dispatch tries first while the
// control has the focus.
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/PaneSlots.h"

namespace kq {

RuntimeObjectHeader* FocusControl() {
  auto* focus = dynamic_cast<SubPane*>(GetFocusPane());
  return focus ? focus->mRunControl : nullptr;
}

void ControlAddMenuHandler(RuntimeObjectHeader* control, TULOstring name, void* handler) {
  if (!control) {
    ReportFailure(kControlSource, __LINE__, "self");
    return;
  }
  if (!name) {
    ReportFailure(kControlSource, __LINE__, "name");
    return;
  }
  if (!handler) return;
  ControlObject* self = AsControlObject(control);
  if (!self->menuHandlers) self->menuHandlers = new MenuHandlerMap(kMenuHandlerBuckets);
  self->menuHandlers->Insert(name, handler);
}

}  // namespace kq
