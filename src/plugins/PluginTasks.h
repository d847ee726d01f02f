// Periodic work that plug-ins ask for, run from the main loop's tasks.
#pragma once

#include <cstdint>

namespace kq {

using PluginTaskProcedure = void (*)(void* data);

// Exported. Starts a task that calls the procedure with the data every period
// (ticks of 1/60 s); returns its id, the first being 1. Both do nothing
// (0 for the id) on a thread of the plug-in's own, and registering does
// nothing for a refused library.
int32_t PluginRegisterBackgroundTask(PluginTaskProcedure procedure, int32_t periodTicks, void* data);
// Exported. Stops and deletes the task; an unknown id does nothing.
void PluginUnregisterBackgroundTask(int32_t id);

}  // namespace kq
