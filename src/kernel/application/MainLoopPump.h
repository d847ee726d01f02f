// GTK pumped once from the main loop.
#pragma once

namespace kq {

// With block, waits for the next event. Exceptions raised in the callbacks
// that GTK and GLib dispatch reach the handlers of the calling code.
void MainLoopPumpGTK(bool block);

}  // namespace kq
