// Drawing a pane and its children into a Graphics of the caller's (DrawInto),
// for panes that draw their own picture otherwise than by Draw.
#pragma once

#include "ui/Pane.h"

namespace kq {

// DrawInto's work with the pane's own picture drawn by drawSelf: the pane,
// then its visible children, while the pane lasts.
void SubPaneDrawTreeInto(SubPane* pane, Graphics* graphics, void (*drawSelf)(SubPane* pane, Graphics* graphics));

}  // namespace kq
