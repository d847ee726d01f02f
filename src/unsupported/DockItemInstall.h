// Names the DockItem class as the class of a window's DockItem property;
// called once at start-up, before the window classes are built.
#pragma once

namespace kq {

void InstallDockItemIntoWindows();

}  // namespace kq
