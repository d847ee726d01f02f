// What plug-ins read of the application's controls, without knowing their layout.
#pragma once

#include "kernel/application/Toolbox.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported. The pane's bounds, or the control's own while it has no pane;
// nothing when either argument is nil.
void GetControlBounds(RuntimeObjectHeader* control, Rect* bounds);

}  // namespace kq
