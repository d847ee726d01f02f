// The drag that the application runs inside its windows: outlines follow the
// pointer, the pane under it is told the drag entered, moved over or left it,
// and the pane under the pointer at the release takes the drop.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "ui/DragItem.h"

namespace kq {

// The item being dragged or dropped, nil outside a drag or drop; no reference added.
DragItem* DragCurrentItem();
// Makes the item current for a drop that another program started; nil ends it.
void DragSetCurrentItem(DragItem* item);

// One tracking step: finds the window and the drop target under the pointer
// and moves the outlines.
void DragTrackPointer();

// Exported. Drag runs the drag while mouse button 1 is down and returns at
// once otherwise. The constructors take the rectangle in the coordinates of
// the window (of the control's window) and return a new reference.
void DragItemDrag(RuntimeObjectHeader* item);
RuntimeObjectHeader* formNewDragItem(RuntimeObjectHeader* window, int32_t left, int32_t top, int32_t width,
                                     int32_t height);
RuntimeObjectHeader* controlNewDragItem(RuntimeObjectHeader* control, int32_t left, int32_t top, int32_t width,
                                        int32_t height);
RuntimeObjectHeader* NewDragItemNoOwner(int32_t left, int32_t top, int32_t width, int32_t height);

}  // namespace kq
