// The pane of a plug-in control: the plug-in draws it and hears its mouse,
// keys, focus, menus, state changes and idle time through the callbacks of
// its control record.
#pragma once

#include "plugins/PluginControlRegistry.h"
#include "ui/Pane.h"

namespace kq {

// A pane in the control's window at the bounds; the control is not held.
SubPane* NewRuntimeCustomControlPane(RuntimeObjectHeader* control, LoadedControl* loaded, const Rect& bounds);

// Whether the pane has begun to close.
bool RuntimeCustomControlPaneClosing(SubPane* pane);
// The control is going away: the pane stops calling the plug-in for it.
void RuntimeCustomControlPaneForget(SubPane* pane, RuntimeObjectHeader* control);

}  // namespace kq
