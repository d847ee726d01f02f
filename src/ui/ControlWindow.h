// A control among the other objects of its window: the controls whose panes
// lie inside its pane, the offset of embedded windows, and its entries in the
// window's control map.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/application/Toolbox.h"

namespace kq {

class SubPane;

using ControlList = SimpleVector<RuntimeObjectHeader*>;

// The source path of the control framework's reports.
constexpr const char* kControlSource = "../Common/runctl";

// Appends the other Controls of the control's window whose panes lie inside
// its pane (at any depth), each container before its contents. Nothing for a
// control without a pane or window.
void ControlsInside(RuntimeObjectHeader* control, ControlList& list);

// Appends the Controls of the window's map that have no pane yet, each with a
// reference for the caller: making one's pane may change the map.
void HoldControlsWithoutPane(RuntimeObjectHeader* window, ControlList& list);

// The offset of a window inside the outermost window: the sum of the
// positions of every embedded window on the way up (0, 0 at top level).
Point WindowEmbeddingOffset(RuntimeObjectHeader* window);
// The same for the control's window.
Point ControlEmbeddingOffset(RuntimeObjectHeader* control);

// Removes every entry of the control's window map that holds the control;
// answers how many there were.
uint32_t ControlMapRemoveEntriesOf(RuntimeObjectHeader* control);

// The state code to the control's pane and then to the controls inside it.
void ControlBroadcastState(RuntimeObjectHeader* control, int32_t code);

// The state codes of BroadcastState (enable, disable, show, hide) passed to
// the contained controls, each of which keeps its own Enabled or Visible
// false.
void ControlPropagateState(RuntimeObjectHeader* control, int32_t code);

}  // namespace kq
