// GTK's own focus widget of a pane's window.
#pragma once

#include "ui/Pane.h"

namespace kq {

// Takes GTK's focus widget of the pane's window away, which would otherwise
// keep the keys from a pane that draws itself.
void ClearWindowFocus(Pane* pane);

}  // namespace kq
