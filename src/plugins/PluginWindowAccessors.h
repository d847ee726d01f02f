// The windows around plug-in controls.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported. The outermost window that shows the control (a window embedded in
// another leads to the other); nil when the control has no window.
RuntimeObjectHeader* getControlWindow(RuntimeObjectHeader* control);
// The control whose pane holds the control's pane (a control placed in
// another); nil for a control directly on its window, or without a pane.
RuntimeObjectHeader* TULOGetControlParent(RuntimeObjectHeader* control);
// The window's GtkWindow; nil for nil or a window that is not open.
void* TULOGetWindowHandle(RuntimeObjectHeader* window);

}  // namespace kq
