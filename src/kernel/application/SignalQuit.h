// Ending the program when the system asks it to: on the main thread, once the
// main loop, a wait for input or any other re-entry into the run-time notices
// the request that a signal left.
#pragma once

#include <atomic>

namespace kq {

// Asks the application to quit (its CancelClose cannot stop this) when
// askApplication is set, fires a service's Stop, closes the windows, fires the
// application's Close, lets go of the application object, runs the shutdown
// tasks and ends the process with status 0 (ended by SIGINT: see
// InstallQuitSignalHandlers).
[[noreturn]] void RuntimeSignalQuit(bool askApplication);

// SIGTERM, SIGINT, SIGQUIT and SIGHUP only record themselves (one that the
// program was started ignoring stays ignored); the main context
// watches for the record. A main thread that computes without coming back
// into the run-time is interrupted about a second later, and the quit runs
// from there. The second arrival of the same signal ends the process at once,
// so a quit that hangs can still be stopped. A quit that SIGINT began ends
// the process by SIGINT after the exit's own handlers (those registered
// later, such as the removal of the plug-in copies), as an interrupted
// program does for its shell. Called once, before the application is loaded.
void InstallQuitSignalHandlers();

// A descriptor that becomes readable once such a signal has arrived (-1
// before the handlers are installed), for waits outside the main loop.
int QuitSignalDescriptor();

// Runs the quit for a recorded signal on the main thread; returns when none
// is recorded, when called on an application thread (the main thread serves
// it at its next turn) or while a quit is already under way.
void RunPendingQuitSignal();

// True from a signal's arrival until the main thread begins its quit.
bool QuitSignalAwaitsMainThread();

// The number of the first quit signal that arrived, or 0; kept once set.
extern std::atomic<int> gRecordedQuitSignal;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

// For the run-time's hot entry points (background task calls from compiled
// loops, thread yields, DoEvents): a single load when no signal arrived.
inline void ServePendingQuitSignal() {
  if (gRecordedQuitSignal.load(std::memory_order_relaxed) != 0) RunPendingQuitSignal();
}

}  // namespace kq
