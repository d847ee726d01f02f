// Which drags a pane takes, and the pane's GTK drop target through which
// other programs drop files and text on it.
#pragma once

#include "kernel/objects/RuntimeObject.h"
#include "ui/DragItem.h"
#include "ui/Pane.h"

namespace kq {

// Whether the pane's own accepted types take the item: a file must match
// one of its file types; any other data is taken. Without an item: whether
// it accepts any type.
bool SubPaneAcceptsDragItem(SubPane* pane, DragItem* item);
// Text is accepted through the raw types "TEXT" and "utxt".
bool SubPaneAcceptsText(SubPane* pane);

// Offers the pane's widget as a drop target for the kinds it accepts now
// (files, text), replacing what it offered before; nothing without a widget.
void PaneRegisterDropTarget(SubPane* pane);

// The object the application knows the pane by: its window or its control; nil for none.
RuntimeObjectHeader* PaneApplicationObject(Pane* pane);

}  // namespace kq
