// Declarations of everything lang/exports.def names.
#pragma once

#include "lang/Array.h"
