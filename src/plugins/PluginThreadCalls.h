// Calls of the plug-in host's entries from a thread of a plug-in's own: the
// entries run only on the thread that holds the processor (see
// kernel/threads/ForeignThreadCalls.h), and a call from elsewhere does nothing.
#pragma once

namespace kq {

// True when the caller holds the processor; otherwise the first such call of
// the entry is reported on standard error, naming the plug-in whose code
// made it, and false.
bool PluginCallIsOwn(const char* entry, const void* caller);

}  // namespace kq
