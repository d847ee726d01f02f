// Calls into the run-time from a POSIX thread of the caller's own, such as a
// plug-in's worker. Only the thread that holds the processor (the main thread,
// or the application Thread that the scheduler picked) may run run-time code:
// no lock guards run-time data, and the scheduler switches only its own
// threads. A call from any other thread does nothing, and the first such call
// of each entry is reported.
#pragma once

namespace kq {

// True on the main thread and on the application Thread that runs.
bool ThreadCallerHoldsProcessor();

// "<entry> called by <library> from a thread that is not the main thread: the
// call does nothing." on standard error, the first time for the entry only;
// without "by <library>" when the library is nil or empty.
void ThreadReportForeignCall(const char* entry, const char* library);

// True when the caller holds the processor; otherwise reports the call,
// naming the file that holds the caller's address, and false.
bool ThreadCallIsOwn(const char* entry, const void* caller);

}  // namespace kq
