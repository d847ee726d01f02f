// Control widgets whose pane goes away while GTK is still inside one of the
// widget's own signal emissions (a handler that closed the window): GTK+ 2
// reads the widget's state after its handlers return, so the widget must not
// be destroyed before the main loop runs again.
#pragma once

#include "ui/Pane.h"

namespace kq {

// Takes the widget from the pane: its signals to the pane are cut, it leaves
// its window now and is destroyed on the main loop's next pass, ahead of its
// other sources, so that a loop kept busy (a fast Timer) still frees it.
void PaneDisposeWidgetOnNextPass(SubPane* pane);

}  // namespace kq
