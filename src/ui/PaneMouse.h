// Where the pointer is and whether it holds a pane, read from the X server
// rather than from events, so that a drag goes on without any.
#pragma once

#include "kernel/application/Toolbox.h"

namespace kq {

class Pane;
class Window;

// True while mouse button 1 is held over the pane's window.
bool PaneIsMouseButtonDown(Pane* pane);

// The pointer position in the window's content coordinates; 0, 0 without a window.
Point WindowMousePosition(Window* window);
// The same for the pane's window.
Point PaneGetMouseLocation(Pane* pane);

}  // namespace kq
