// The thread pointer of a thread that a signal handler interrupted.
#pragma once

namespace kq {

// Called by a signal handler as it returns. Under qemu-user every thread
// shares one descriptor table, and the return from a handler reloads %gs from
// it: the thread would go on with the thread pointer of the thread made last,
// and with it that thread's errno and lock ownership. The handler's own %gs is
// still right, so its base goes back into the table first. On a Linux kernel
// this sets the descriptor to what it already is.
void KeepThreadPointerAcrossHandlerReturn();

}  // namespace kq
