// The menu bar an open window shows: its own copy of its MenuBar's menu,
// packed at the top of the window.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

// Takes the menu bar out of the window's view and deletes the window's copy
// of it; the view's close calls it, as its widgets go with the view.
void WindowMenuBarRemove(RuntimeObjectHeader* window);

}  // namespace kq
