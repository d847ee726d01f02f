// The application's windows as compiled code counts them: open windows that
// are not closing, front first; and the keyboard focus among them.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported.
int32_t getWindowCount();
// The window object at the 0-based index, with a reference; nil out of range.
RuntimeObjectHeader* getWindow(int32_t index);
// The window itself takes the focus: no control keeps it. A ContainerControl
// not shown as a window gives the focus to the control that hosts it.
void formSetFocus(RuntimeObjectHeader* window);
void clearFocus();
// The GtkWindow of an open window; 0 otherwise.
int32_t WindowToWindowPtr(RuntimeObjectHeader* window);

}  // namespace kq
