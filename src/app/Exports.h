// Declarations of everything app/exports.def names.
#pragma once

#include "app/Startup.h"
