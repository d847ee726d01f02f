// Automatic enabling of menu items: before a menu opens, and after every
// command, the items of the current menu bar are enabled by whether anybody
// handles them, and the application's EnableMenuItems events run.
#pragma once

#include "kernel/objects/RuntimeObject.h"

namespace kq {

class Window;

// window: an application window's pane, or nil for the front one. menuBar:
// the root to refresh, or nil for the window object's MenuBar, else the
// application's. skipApplication leaves out the automatic enabling and the
// application's event (dialog windows).
void RuntimeUpdateMenus(bool skipApplication, Window* window, RuntimeObjectHeader* menuBar);

// Exported.
void enableMenuItems(RuntimeObjectHeader* menu);
// The item of the front window's MenuBar whose Name is key, with a reference, or nil.
RuntimeObjectHeader* RuntimeMenuReference(TULOstring key);

}  // namespace kq
