// Puts the windows, panes, tray items, keyboard and data binding into the
// kernel's registration points; called once at start-up.
#pragma once

namespace kq {

void InstallUserInterfaceIntoKernel();

// The mouse cursors that the resource manager makes; part of the above.
void InstallCursorResourcesIntoKernel();

}  // namespace kq
