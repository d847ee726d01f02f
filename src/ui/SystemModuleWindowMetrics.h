// The System module's members that draw and measure window frames with the
// current theme. Members take the System object first and ignore it.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// Exported.
// The current theme's frame: caption height, side border and bottom border;
// all 0, and the result 0, when the theme gives none.
int32_t SystemGetWindowMetrics(RuntimeObjectHeader* system, int32_t frameType, int32_t* captionHeight,
                               int32_t* borderWidth, int32_t* borderHeight);
// A new Picture of a whole window frame drawn with the current theme; nil
// without a theme and for a size below 1. The backdrop is borrowed.
RuntimeObjectHeader* SystemDrawWindow(RuntimeObjectHeader* system, TULOstring title, int32_t width, int32_t height,
                                      int32_t frameType, bool minBox, bool maxBox, bool closeBox, bool growBox,
                                      RuntimeObjectHeader* backDrop, bool stretchBackDrop, uint32_t pictureFillColor);

}  // namespace kq
