#include "plugins/PluginWindowAccessors.h"

#include "ui/ControlObject.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowObject.h"

namespace kq {

RuntimeObjectHeader* getControlWindow(RuntimeObjectHeader* control) {
  RuntimeObjectHeader* window = control ? AsControlObject(control)->window : nullptr;
  for (int32_t depth = 0; window && AsWindowObject(window)->containingWindow && depth < 64; ++depth) {
    window = AsWindowObject(window)->containingWindow;
  }
  return window;
}

void* TULOGetWindowHandle(RuntimeObjectHeader* window) {
  RuntimeViewWindow* pane = window ? AsWindowObject(window)->pane : nullptr;
  return pane ? pane->GetGtkWindow() : nullptr;
}

}  // namespace kq
