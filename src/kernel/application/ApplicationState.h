// Process-wide state of the application's life, shared by the start-up, the
// main loop and the quit: the kernel's application object and the flags that
// say where in its life the process is.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// The desktop application object, or nil. The slot holds the kernel's one
// reference: the start-up stores an object it owns, and whoever empties the
// slot releases that reference itself. The object's finalizer empties the
// slot when it still names the object.
RuntimeObjectHeader* RuntimeApplicationObject();
void RuntimeSetApplicationObject(RuntimeObjectHeader* application);

// Set once the application is to end; never cleared.
bool RuntimeIsQuitting();
void RuntimeSetQuitting();

// True while RuntimeRun runs its loop.
bool RuntimeIsRunning();
void RuntimeSetRunning(bool running);

// True while the application's UnhandledException event is being fired.
bool RuntimeInUnhandledException();
void RuntimeSetInUnhandledException(bool inUnhandled);

}  // namespace kq
