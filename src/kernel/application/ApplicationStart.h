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

}  // namespace kq
