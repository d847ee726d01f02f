// Declarations of everything files/exports.def names.
#pragma once

#include "files/TemporaryItems.h"
