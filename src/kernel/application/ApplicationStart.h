// Starting and letting go of the application object that the kernel holds.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Fires Open under the application's catch, then NewDocument when the process
// got no document arguments, else OpenDocument once per argument in order.
// Only an Application has these events: for any other object nothing fires.
void RuntimeStartApplication(RuntimeObjectHeader* application);

// Lets go of the kernel's reference to the application object, if any.
void ReleaseApplicationObject();

// Fires the application object's Close, once in the process's life: a quit
// signal that arrives while the user's quit runs it does not run it again.
// Under the application's catch when caught is set, so that an exception in
// it cannot unwind a quit that must go on to the end.
void FireApplicationClose(bool caught);

}  // namespace kq
