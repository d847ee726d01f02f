// The implicit instance of each window class: the window that compiled code
// reaches through the class's name. It is the first window of that class
// created after the name was first asked for.
#pragma once

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Registers a new window as the implicit instance of its class when the
// class's name was asked for and no instance is registered.
void ImplicitWindowRegister(RuntimeObjectHeader* window);

// Forgets the window when it is the implicit instance of its class.
void ImplicitWindowForget(RuntimeObjectHeader* window);

// Exported. The registered window with a reference, or nil, in which case the
// name waits for the next window of that class.
RuntimeObjectHeader* RuntimeGetImplicitWindow(TULOstring name);

}  // namespace kq
