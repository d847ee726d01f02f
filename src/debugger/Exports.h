// Declarations of everything debugger/exports.def names.
#pragma once

#include "debugger/DebuggerStartup.h"
#include "debugger/DebuggerStops.h"
