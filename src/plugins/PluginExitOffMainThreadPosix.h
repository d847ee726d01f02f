// exit() called on a thread other than the main one, such as a plug-in's own
// worker, while the main thread still runs: the static destructors that
// exit() runs next would pull the run-time's objects from under the main
// thread. The process ends at once instead, with the status asked for, once
// its output is flushed and the plug-ins' copies are gone.
#pragma once

namespace kq {

// Called on the main thread before the first plug-in loads; once is enough.
void PluginEndExitsOffMainThreadAtOnce();

}  // namespace kq
