// Pictures that plug-ins draw into a Graphics of the run-time.
#pragma once

#include "kernel/application/Toolbox.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Exported. The whole picture scaled into the destination (16-bit
// coordinates of the Graphics); the flag goes to the drawable's drawing as
// its transparency. Nothing when an argument is nil or the picture has no
// pixels.
void TULODrawPicturePrimitive(RuntimeObjectHeader* graphics, RuntimeObjectHeader* picture, const Rect* destination,
                              bool transparent);
// Exported. Pictures keep no cache apart from their pixels: nothing to clear.
void TULOPictureClearCache(RuntimeObjectHeader* picture);

}  // namespace kq
