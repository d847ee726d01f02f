// The constructor, destructor and CreatePane hook of every plug-in control
// class: they find the instance's registered control and run the plug-in's
// callbacks.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported. An instance whose class chain holds no registered control is
// reported ("pdefn") and left alone.
void CustomControlConstructor(RuntimeObjectHeader* control);
void CustomControlDestructor(RuntimeObjectHeader* control);
// Exported. Makes the control's pane, in its container's pane when that exists.
void CustomControlCreatePane(RuntimeObjectHeader* control);

}  // namespace kq
