// What plug-ins learn about the run-time and the application around them,
// and the defaults they give new controls.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported.
double TULOGetKQVersion();
// Plug-ins always run inside a built application.
bool TULOinRuntime();
// Whether the application was started for the debugger.
bool TULOInDebugMode();
// The application's folder as a FolderItem (the caller's reference).
RuntimeObjectHeader* TULOGetProjectFolder();
// The process's arguments, argument 0 the resolved executable.
char** TULOGetCommandLineForUnix();
// Runs the background tasks that are due, once; on an application Thread,
// yields to the next thread; from any other thread, does nothing.
void TULOYieldToKQ();
int32_t PluginDefaultControlFontSize();
// New strings: "Untitled" and "System".
TULOstring PluginDefaultControlCaption();
TULOstring PluginDefaultControlFont();

}  // namespace kq
