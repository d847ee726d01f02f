// The two panes the main loop serves: the one that holds the mouse between a
// button press and its release, and the one that has the keyboard focus.
#pragma once

#include "ui/Pane.h"

namespace kq {

Pane* RuntimeGetMouseDownPane();
void RuntimeSetMouseDownPane(Pane* pane);
void RuntimeClearMouseDownPane();

Pane* GetFocusPane();
// Moves the keyboard focus to the pane's focus target (nil removes it):
// LostFocus on the old pane, then GotFocus on the new one. A LostFocus that
// moves the focus elsewhere itself wins.
void SetFocusPane(Pane* pane);

// Clears every slot that holds the pane, telling it nothing: it is being destroyed.
void PaneSlotsForget(Pane* pane);

}  // namespace kq
