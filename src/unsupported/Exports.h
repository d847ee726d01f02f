// Declarations of everything unsupported/exports.def names.
#pragma once

#include "unsupported/DockItem.h"
#include "unsupported/KeyChain.h"
#include "unsupported/ResourceFork.h"
