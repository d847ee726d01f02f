#include "ui/DragEvents.h"

#include "ui/ControlClass.h"
#include "ui/WindowClass.h"

namespace kq {
namespace {

// A compiled Boolean fills only the low byte of the result register.
bool AnsweredTrue(int32_t result) { return static_cast<uint8_t>(result) == 1; }

// The handler gets the coordinates, if any, then the item and its action.
// The item is held around the call: the handler may let go of every other hold.
template <typename... Coordinates>
bool FireWithItem(void* handler, RuntimeObjectHeader* object, DragItem* item, Coordinates... coordinates) {
  if (!handler || !item) return false;
  using Handler = int32_t (*)(RuntimeObjectHeader*, Coordinates..., RuntimeObjectHeader*, int32_t);
  RuntimeObjectHeader* itemObject = DragItemObject(item);
  RuntimeLockObject(itemObject);
  const bool answer = AnsweredTrue(reinterpret_cast<Handler>(handler)(object, coordinates..., itemObject, item->action));
  RuntimeUnlockObject(itemObject);
  return answer;
}

}  // namespace

bool ControlFireDragEnter(RuntimeObjectHeader* control, DragItem* item) {
  return FireWithItem(ControlEventHandler(control, kControlDragEnter), control, item);
}

void ControlFireDragExit(RuntimeObjectHeader* control, DragItem* item) {
  FireWithItem(ControlEventHandler(control, kControlDragExit), control, item);
}

bool ControlFireDragOver(RuntimeObjectHeader* control, int32_t x, int32_t y, DragItem* item) {
  return FireWithItem(ControlEventHandler(control, kControlDragOver), control, item, x, y);
}

void ControlFireDropObject(RuntimeObjectHeader* control, DragItem* item) {
  FireWithItem(ControlEventHandler(control, kControlDropObject), control, item);
}

bool WindowFireDragEnter(RuntimeObjectHeader* window, DragItem* item) {
  return FireWithItem(WindowEventHandler(window, kWindowDragEnter), window, item);
}

void WindowFireDragExit(RuntimeObjectHeader* window, DragItem* item) {
  FireWithItem(WindowEventHandler(window, kWindowDragExit), window, item);
}

bool WindowFireDragOver(RuntimeObjectHeader* window, int32_t x, int32_t y, DragItem* item) {
  return FireWithItem(WindowEventHandler(window, kWindowDragOver), window, item, x, y);
}

void WindowFireDropObject(RuntimeObjectHeader* window, DragItem* item) {
  FireWithItem(WindowEventHandler(window, kWindowDropObject), window, item);
}

}  // namespace kq
