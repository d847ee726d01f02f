// Declarations of everything media/exports.def names.
#pragma once

#include "media/Movie.h"
#include "media/MoviePlayer.h"
#include "media/Sound.h"
