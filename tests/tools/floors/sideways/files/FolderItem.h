#pragma once
#include "graphics/Picture.h"
#include "graphics/Picture.h"  // floor: a stated reason excuses nothing
