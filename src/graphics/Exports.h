// Declarations of everything graphics/exports.def names.
#pragma once

#include "graphics/Picture.h"
