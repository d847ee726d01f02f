// The drag items that windows and controls make. Windows are not embedded in
// one another here, so a rectangle in the window's coordinates needs no offset.
#include "ui/DragLoop.h"

namespace kq {

RuntimeObjectHeader* NewDragItemNoOwner(int32_t left, int32_t top, int32_t width, int32_t height) {
  return DragItemObject(NewDragItemWithRect(left, top, width, height));
}

RuntimeObjectHeader* formNewDragItem(RuntimeObjectHeader*, int32_t left, int32_t top, int32_t width,
                                     int32_t height) {
  return NewDragItemNoOwner(left, top, width, height);
}

RuntimeObjectHeader* controlNewDragItem(RuntimeObjectHeader*, int32_t left, int32_t top, int32_t width,
                                        int32_t height) {
  return NewDragItemNoOwner(left, top, width, height);
}

}  // namespace kq
