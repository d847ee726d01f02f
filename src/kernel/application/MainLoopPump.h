// GTK pumped once from the main loop.
#pragma once

#include <cstdint>

namespace kq {

// With block, waits for the next event. Exceptions raised in the callbacks
// that GTK and GLib dispatch reach the handlers of the calling code.
void MainLoopPumpGTK(bool block);

// Waits at most the milliseconds for the next event of any source (windows,
// descriptors, time-outs, signals) and dispatches what is ready.
void MainLoopPumpGTKWithin(uint32_t milliseconds);

}  // namespace kq
