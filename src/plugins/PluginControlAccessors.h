// What plug-ins read and set of the application's controls, without knowing
// their layout. A nil control answers the neutral value; so does a control
// without a pane, unless the control's own fields stand in for the pane's.
#pragma once

#include "kernel/application/Toolbox.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

class SubPane;

// The pane that shows the control; nil for nil, before the pane is made and
// after it is closed.
SubPane* PluginControlPane(RuntimeObjectHeader* control);

// Exported. The pane's bounds, or the control's own while it has no pane;
// nothing when either argument is nil. Also under the name PluginGetControlBounds.
void GetControlBounds(RuntimeObjectHeader* control, Rect* bounds);
// The control's name (the caller's reference).
TULOstring TULOGetControlName(RuntimeObjectHeader* control);
// The pane's visible and enabled bytes, or the control's own without a pane.
bool GetControlVisible(RuntimeObjectHeader* control);
bool TULOGetControlEnabled(RuntimeObjectHeader* control);
// Shows or hides the control as its Visible property does.
void SetControlVisible(RuntimeObjectHeader* control, bool visible);
// Whether the enclosing panel page shows the pane; false without a pane.
bool GetTabPanelVisible(RuntimeObjectHeader* control);
// Whether the control's pane has the keyboard focus; setting true gives it,
// false takes it away only from the control that has it.
bool TULOGetControlFocus(RuntimeObjectHeader* control);
void TULOSetControlFocus(RuntimeObjectHeader* control, bool focus);

}  // namespace kq
