// Declarations of everything kernel/exports.def names.
#pragma once

#include "kernel/ExportedStrings.h"
#include "kernel/CancelState.h"
#include "kernel/SharedLibraryPosix.h"
#include "kernel/ShowURLPosix.h"
#include "kernel/ResourceManager.h"
#include "kernel/RuntimeClass.h"
#include "kernel/RuntimeObject.h"
#include "kernel/WeakReference.h"
