/*
 * Answers what a plug-in asks about the windows and panes around a control, with nil at once on a
 * thread that does not hold the processor. The outermost window is reached by following links
 * outward, while the parent control is found by searching the window's objects for the one that
 * has the parent pane.
 */
#include "plugins/PluginWindowAccessors.h"

#include "plugins/PluginControlAccessors.h"
#include "plugins/PluginThreadCalls.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/Pane.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {

RuntimeObjectHeader* getControlWindow(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("getControlWindow", __builtin_return_address(0))) return nullptr;
  RuntimeObjectHeader* window = control ? AsControlObject(control)->window : nullptr;
  // The bound ends the walk after 64 steps even if the containing windows form a ring.
  for (int32_t depth = 0; window && AsWindowObject(window)->containingWindow && depth < 64; ++depth) {
    window = AsWindowObject(window)->containingWindow;
  }
  return window;
}

RuntimeObjectHeader* TULOGetControlParent(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("TULOGetControlParent", __builtin_return_address(0))) return nullptr;
  SubPane* pane = PluginControlPane(control);
  SubPane* parent = pane ? pane->GetParent() : nullptr;
  RuntimeObjectHeader* window = control ? AsControlObject(control)->window : nullptr;
  if (!parent || parent->IsWindow() || !window) return nullptr;
  const int32_t count = WindowGetObjectCount(window);
  for (int32_t i = 0; i < count; ++i) {
    RuntimeObjectHeader* object = WindowGetObject(window, i);
    const bool holds = IsControl(object) && PluginControlPane(object) == parent;
    // Unlocked whether or not it matches, so the object returned carries no lock for the caller to
    // release.
    RuntimeUnlockObject(object);
    if (holds) return object;
  }
  return nullptr;
}

void* TULOGetWindowHandle(RuntimeObjectHeader* window) {
  if (!PluginCallIsOwn("TULOGetWindowHandle", __builtin_return_address(0))) return nullptr;
  RuntimeViewWindow* pane = window ? AsWindowObject(window)->pane : nullptr;
  return pane ? pane->GetGtkWindow() : nullptr;
}

}  // namespace kq
