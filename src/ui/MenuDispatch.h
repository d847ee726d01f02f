// Menu commands: the chain of receivers a chosen item is offered to by its
// Name, and the pop-up of a menu item at a screen position.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

class Window;

// Offers the item's command to the focus pane, the window's object and the
// windows embedded in it (last collected first), the application, and last
// the item's Action event; a nil window means the front window. True when
// some receiver was called, even if each answered false. The second word is
// not read.
bool MenuItemDispatchToWindow(RuntimeObjectHeader* item, int32_t unused, Window* window);

// The compiled window object of an application window's pane, or nil.
RuntimeObjectHeader* WindowObjectOfPane(Window* window);

// Exported. The item's menu pops up at the screen position (or the pointer)
// and runs until it closes; a chosen item is dispatched. Nil when nothing
// was chosen or the dispatch took the command, else the chosen item.
RuntimeObjectHeader* RuntimeMenuItemPopUp(RuntimeObjectHeader* item, int32_t globalX, int32_t globalY);
RuntimeObjectHeader* RuntimeMenuItemPopUpByCursor(RuntimeObjectHeader* item);

}  // namespace kq
