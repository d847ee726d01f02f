// The members of plug-in classes, modules, class extensions and global
// methods by the textual keys that compiled code asks for, such as
// "Knob.Sub Spin(by As Integer)" or "Knob.Value.Get".
#pragma once

#include <cstdint>

#include "kernel/strings/StringRecord.h"

namespace kq {

template <typename T>
class StringMap;

// Exported. The function of the key (any letter case), the table built on the
// first call from everything registered by then. "_" gives nil, and so does
// every key while the libraries load. A key the table lacks gives an entry
// that raises FunctionNotFoundException ("Could not load <key> from <library
// of the class or module the key names>"); only when no such entry can be had
// is it reported ("can't find plugin method <key>") and gives nil.
void* RuntimeLookupPluginEntrypoint(TULOstring key);

// A new table of everything registered by now, by key (any letter case);
// RuntimeLookupPluginEntrypoint builds its own once. Members of properties and
// events also enter the export table, which takes each name once.
StringMap<void*>* PluginEntryTableNew();

// Exported. A new array of count words for compiled code's own table of
// looked-up entries, never freed; nil for a count of 0 or below, or one
// whose size does not fit 32 bits.
void** RuntimeAllocatePluginEntrypointsTable(int32_t count);

}  // namespace kq
