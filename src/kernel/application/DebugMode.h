// Whether the application runs under the debugger: its debug start-up sets
// the flag, and the parts that serve the debugger link read it. Long compiled
// loops then also serve the link, which has no owner object and no other way
// in while the main loop does not run.
#pragma once

namespace kq {

bool RuntimeInDebugMode();
void RuntimeSetDebugMode(bool debugging);

}  // namespace kq
