// Ctrl+Page Up and Ctrl+Page Down on a control that lies on a tab panel's
// page turn the panel's pages, as GTK's notebook does for its own children.
#pragma once

#include <gtk/gtk.h>

#include "ui/Pane.h"

namespace kq {

// True when the key turned the page of a tab panel that holds the focus pane.
bool RouteTabPanelPageKey(GdkEventKey* event, uint16_t modifiers);

}  // namespace kq
