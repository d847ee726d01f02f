// Ending the program when the system asks it to: on the main thread, once the
// main loop (or a wait for input) notices the request that a signal left.
#pragma once

namespace kq {

// Asks the application to quit (its CancelClose cannot stop this) when
// askApplication is set, closes the windows, lets go of the application
// object, runs the shutdown tasks and ends the process with status 0.
[[noreturn]] void RuntimeSignalQuit(bool askApplication);

// SIGTERM, SIGQUIT and SIGHUP only record themselves; the main context
// watches for the record. Called once, before the application is loaded.
void InstallQuitSignalHandlers();

// A descriptor that becomes readable once such a signal has arrived (-1
// before the handlers are installed), for waits outside the main loop.
int QuitSignalDescriptor();

// Runs the quit for a recorded signal; returns when none is recorded.
void RunPendingQuitSignal();

}  // namespace kq
