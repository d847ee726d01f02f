// Whether the application was started for debugging. Long compiled loops then
// also serve the debugger link, which has no owner object and no other way in
// while the main loop does not run.
#pragma once

namespace kq {

void RuntimeSetDebugMode();
bool RuntimeInDebugMode();

// Exported, for plug-ins.
bool TULOInDebugMode();

}  // namespace kq
