// Declarations of everything controls/exports.def names.
#pragma once

#include "controls/Panels.h"
#include "controls/PushButton.h"
#include "controls/ScrollBarSlider.h"
