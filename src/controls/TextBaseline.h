// The baseline of one line of a control's text centred in its pane's height.
#pragma once

#include <cstdint>

#include "graphics/TextStyle.h"
#include "ui/Pane.h"

namespace kq {

// y: relative to the pane's top; false when the pane cannot measure text.
bool CentredTextBaseline(Pane* pane, const TextStyle& style, int32_t* y);

}  // namespace kq
