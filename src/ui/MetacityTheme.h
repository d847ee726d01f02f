// Window frames measured and drawn with the desktop's metacity theme, for the
// System module's window metrics and window drawing.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"
#include "ui/DrawablePane.h"

namespace kq {

// 1 with the borders of the frame type filled in; 0 without a theme.
int32_t MetacityGetFrameBorders(int32_t frameType, int32_t* left, int32_t* right, int32_t* top, int32_t* bottom);

// A new drawable holding a whole window frame around the client area; nil
// without a theme.
DrawablePane* MetacityDrawFrame(TULOstring title, int32_t clientWidth, int32_t clientHeight, int32_t frameType,
                                bool minimizeBox, bool maximizeBox, bool closeBox, bool resizeBox,
                                RuntimeObjectHeader* picture, bool clientOnly);

}  // namespace kq
