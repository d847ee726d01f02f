// The run-time has no Control class of its own yet: a window recognises its
// controls by the class "Control" that compiled code describes, and fires
// Control's own events by their fixed rows.
#include "kernel/ObjectEvents.h"
#include "kernel/RuntimeClass.h"
#include "kernel/Utility.h"
#include "ui/ControlObject.h"

namespace kq {
namespace {

// Control's own events are the first rows of every control's event table:
// CreatePane, Open, Close.
constexpr int32_t kControlOpenRow = 1;
constexpr int32_t kControlCloseRow = 2;

void FireControlEvent(RuntimeObjectHeader* control, int32_t row) {
  ObjectHook token{};
  token.eventNumber = row;
  auto handler = reinterpret_cast<void (*)(RuntimeObjectHeader*)>(ObjectEventHandler(control, &token));
  if (handler) handler(control);
}

}  // namespace

bool IsControl(RuntimeObjectHeader* object) {
  for (RuntimeClass* c = RuntimeGetClassList(); c; c = c->next) {
    if (CStringCompareNoCase(StringCStringConst(&c->name), "Control") == 0) return RuntimeObjectIsa(object, c);
  }
  return false;
}

void ControlFireOpen(RuntimeObjectHeader* control) { FireControlEvent(control, kControlOpenRow); }

void ControlFireClose(RuntimeObjectHeader* control) { FireControlEvent(control, kControlCloseRow); }

}  // namespace kq
