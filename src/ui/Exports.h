// Declarations of everything ui/exports.def names.
#pragma once

#include "ui/HostMemory.h"
#include "ui/TrayItems.h"
