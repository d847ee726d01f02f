// The intrinsic Window class as compiled windows see it: its events, the
// hooks of its life (creation, the default constructor, destruction) and its
// table of controls by name.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The rows of a window's event table, in the class's order.
enum WindowEvent : int32_t {
  kWindowLayout = 0,
  kWindowCreateControls,
  kWindowAddMenuHandlers,
  kWindowSetupBindings,
  kWindowOpen,
  kWindowClose,
  kWindowCancelClose,
  kWindowKeyDown,
  kWindowKeyUp,
  kWindowMouseMove,
  kWindowMouseEnter,
  kWindowMouseExit,
  kWindowPaint,
  kWindowMouseDown,
  kWindowMouseDrag,
  kWindowMouseUp,
  kWindowEnableMenuItems,
  kWindowResized,
  kWindowResizing,
  kWindowMoved,
  kWindowDropObject,
  kWindowActivate,
  kWindowDeactivate,
  kWindowMinimize,
  kWindowMaximize,
  kWindowRestore,
  kWindowMouseWheel,
  kWindowConstructContextualMenu,
  kWindowContextualMenuAction,
  kWindowDragEnter,
  kWindowDragExit,
  kWindowDragOver,
};
constexpr int32_t kWindowEventCount = 32;

// The compiled handler of the event, or nil when the window does not handle it.
void* WindowEventHandler(RuntimeObjectHeader* window, WindowEvent event);

// Events without arguments and result (Layout, Open, Close, Activate ...).
void WindowFireEvent(RuntimeObjectHeader* window, WindowEvent event);
void WindowFireAddMenuHandlers(RuntimeObjectHeader* window, RuntimeObjectHeader* source);
// The handler's Boolean; false when not implemented.
bool WindowFireCancelClose(RuntimeObjectHeader* window, bool appQuitting);
bool WindowFireKeyDown(RuntimeObjectHeader* window, TULOstring key);
void WindowFireKeyUp(RuntimeObjectHeader* window, TULOstring key);
// MouseMove, MouseDrag and MouseUp.
void WindowFirePointEvent(RuntimeObjectHeader* window, WindowEvent event, int32_t x, int32_t y);
bool WindowFireMouseDown(RuntimeObjectHeader* window, int32_t x, int32_t y);
bool WindowFireMouseWheel(RuntimeObjectHeader* window, int32_t x, int32_t y, int32_t dx, int32_t dy);
bool WindowFireConstructContextualMenu(RuntimeObjectHeader* window, RuntimeObjectHeader* base, int32_t x, int32_t y);
// The item is held around the call.
bool WindowFireContextualMenuAction(RuntimeObjectHeader* window, RuntimeObjectHeader* item);

// Opens the controls of the window's map (containers' contents first) and
// then the window itself.
void WindowOpenControls(RuntimeObjectHeader* window);

// name + "$" + index, the key of a member of a control array.
TULOstring ArrayMemberKey(TULOstring name, int32_t index);

// The number of objects in the window's control map that are Controls.
int32_t WindowControlCount(RuntimeObjectHeader* window);

// Exported.
void RuntimeCreateWindow(RuntimeObjectHeader* window);
void RuntimeViewDestructor(RuntimeObjectHeader* window);
void WindowDefaultConstructor(RuntimeObjectHeader* window);
void WindowAddControl(RuntimeObjectHeader* window, TULOstring name, RuntimeObjectHeader* object);
void WindowAddMenuHandler(RuntimeObjectHeader* window, TULOstring name, void* handler);
RuntimeObjectHeader* windowControl(RuntimeObjectHeader* window, int32_t index);
int32_t windowControlCountGetter(RuntimeObjectHeader* window, int32_t param);
int32_t WindowGetObjectCount(RuntimeObjectHeader* window);
RuntimeObjectHeader* WindowGetObject(RuntimeObjectHeader* window, int32_t index);
TULOstring WindowGetObjectName(RuntimeObjectHeader* window, int32_t index);

}  // namespace kq
