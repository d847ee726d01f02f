// "_PaneChild": the interface of objects that live in a window without being
// controls (a window's own objects made through __New, for example); the
// window tells them their window and their index in a control array.
#pragma once

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Built once, on the first call.
ObjectDefinition* PaneChildClassDefinition();

// The function of the interface's method of that name in the object's class,
// or nil when the object does not implement the interface or lacks the method.
void* PaneChildMethod(RuntimeObjectHeader* object, const char* name);

}  // namespace kq
