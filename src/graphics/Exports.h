// Declarations of everything graphics/exports.def names.
#pragma once

#include "graphics/Colors.h"
#include "graphics/FontList.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "graphics/PictureUtilities.h"
#include "graphics/Printing.h"
#include "graphics/RGBSurface.h"
#include "graphics/Shapes2D.h"
