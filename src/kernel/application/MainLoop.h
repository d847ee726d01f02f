// The run-time has no event loop of its own beside GTK's: each iteration
// pumps GTK once, then gives every polled service its turn and finally lets
// the application end by itself when its last window has gone. DoEvents runs
// the same iteration from inside application code.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

void RuntimeMainLoopIteration();

// Iterations under the application's catch until the quitting flag is set,
// then asks every window to close.
void RuntimeRunMainLoop();

// One iteration on behalf of application code; block says whether the GTK
// pump may wait for the next event. On any thread but the main thread it only
// yields to the next thread.
void MainLoopDoEvents(bool block);

// Exported: the DoEvents method of Application and ConsoleApplication. A
// non-negative milliseconds then sleeps the running thread that long.
void RuntimeDoEvents(RuntimeObjectHeader* application, int32_t milliseconds);

}  // namespace kq
