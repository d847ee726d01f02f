// Whether the application runs under the debugger: its debug start-up sets
// the flag, and the parts that serve the debugger link read it.
#pragma once

namespace kq {

bool RuntimeInDebugMode();
void RuntimeSetDebugMode(bool debugging);

}  // namespace kq
