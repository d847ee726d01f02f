// Declarations of everything controls/exports.def names.
#pragma once

#include "controls/PushButton.h"
#include "controls/ScrollBarSlider.h"
