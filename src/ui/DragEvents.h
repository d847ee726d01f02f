// The drag events of windows and controls: DragEnter, DragOver, DragExit and
// DropObject, each given the drag item and its action.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "ui/DragItem.h"

namespace kq {

// True only when the handler answered True; false when there is none.
bool ControlFireDragEnter(RuntimeObjectHeader* control, DragItem* item);
void ControlFireDragExit(RuntimeObjectHeader* control, DragItem* item);
bool ControlFireDragOver(RuntimeObjectHeader* control, int32_t x, int32_t y, DragItem* item);
void ControlFireDropObject(RuntimeObjectHeader* control, DragItem* item);

bool WindowFireDragEnter(RuntimeObjectHeader* window, DragItem* item);
void WindowFireDragExit(RuntimeObjectHeader* window, DragItem* item);
bool WindowFireDragOver(RuntimeObjectHeader* window, int32_t x, int32_t y, DragItem* item);
void WindowFireDropObject(RuntimeObjectHeader* window, DragItem* item);

}  // namespace kq
