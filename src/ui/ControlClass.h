// The intrinsic classes Control and RectControl, the bases of every control
// class, and the events they give every control.
#pragma once

#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringRecord.h"

namespace kq {

// The rows of a control's event table: Control's three, then RectControl's.
enum ControlEvent : int32_t {
  kControlCreatePane = 0,
  kControlOpen,
  kControlClose,
  kControlMouseMove,
  kControlMouseEnter,
  kControlMouseExit,
  kControlDropObject,
  kControlMouseWheel,
  kControlConstructContextualMenu,
  kControlContextualMenuAction,
  kControlDragEnter,
  kControlDragExit,
  kControlDragOver,
  kControlKeyDown,
  kControlKeyUp,
};
constexpr int32_t kControlOwnEventCount = 3;
constexpr int32_t kRectControlEventCount = 15;

// Built once, on the first call; each may build the other and Window.
ObjectDefinition* ControlClassDefinition();
ObjectDefinition* RectControlClassDefinition();

// The hook that numbers the event: Control's own events are in Control's
// table, the others in RectControl's.
const ObjectHook* ControlOwnEventHook(ControlEvent event);
const ObjectHook* RectControlEventHook(ControlEvent event);

// Whether the object is an instance of the class Control.
bool IsControl(RuntimeObjectHeader* object);

// The compiled handler of the event (or the class's hook for CreatePane), or
// nil when the control does not handle it.
void* ControlEventHandler(RuntimeObjectHeader* control, ControlEvent event);

// Events without arguments and result: CreatePane, Open, Close, MouseEnter, MouseExit.
void ControlFireEvent(RuntimeObjectHeader* control, ControlEvent event);
// The handler's Boolean (low byte); false when not implemented.
bool ControlFireKeyDown(RuntimeObjectHeader* control, TULOstring key);
void ControlFireKeyUp(RuntimeObjectHeader* control, TULOstring key);
// The event of the name that the control's class chain declares, such as the
// EnableMenuItems event of a text field; nothing when it has none.
void ControlFireNamedEvent(RuntimeObjectHeader* control, const char* name);

// Exported. A nil control fires nothing and answers false.
bool ControlFireMouseEnter(RuntimeObjectHeader* control);
bool ControlFireMouseExit(RuntimeObjectHeader* control);
bool ControlFireMouseMove(RuntimeObjectHeader* control, int32_t x, int32_t y);
// x and y in window coordinates; the handler gets them relative to the control.
bool ControlFireMouseWheel(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t dx, int32_t dy);
bool ControlHasMouseMove(RuntimeObjectHeader* control);
bool ControlFireContextualMenuAction(RuntimeObjectHeader* control, RuntimeObjectHeader* item);
// A contextual click at (x, y) in the outermost window: the control, the
// controls containing it and its windows build a menu that pops up there.
// True when one of them answered true or the menu showed.
bool ControlContextualClick(RuntimeObjectHeader* control, int32_t x, int32_t y);

// Exported. The classes' initializer and destructor, and the hooks that do nothing.
void RuntimeControlInitializer(RuntimeObjectHeader* control);
void RuntimeControlFinalizer(RuntimeObjectHeader* control);
void RectControlDefaultConstructor(RuntimeObjectHeader* control);
void NilCreatePane(RuntimeObjectHeader* control);

// The control whose pane has the keyboard focus, or nil; no reference added.
RuntimeObjectHeader* FocusControl();

// The row of the object's event table whose event has the name (the last
// such row), or -1.
int32_t EventRowNamed(RuntimeObjectHeader* object, TULOstring name);

// Exported. Gives the one object the handler for the event of that name.
void RuntimeInstallInstanceEventHandler(RuntimeObjectHeader* object, TULOstring eventName, void* handler);
// Exported. Applies a string of records, each a property's name ended by a
// space or NUL and its value in the form of the property's type.
void RuntimeMassPropertySetter(RuntimeObjectHeader* object, TULOstring data);

// Exported: the prologue of a control's event handler. Me becomes the
// control; Self its window, or (the Class form) the first control containing
// it that is of the class, nil when none is.
void RuntimeExchangeSelfAndMe(RuntimeObjectHeader** selfVariable, RuntimeObjectHeader** meVariable);
void RuntimeExchangeSelfAndMeObj(RuntimeObjectHeader** first, RuntimeObjectHeader** second, RuntimeObjectHeader* value);
RuntimeObjectHeader* RuntimeExchangeSelfAndMeClass(RuntimeObjectHeader** selfVariable, RuntimeObjectHeader** meVariable,
                                                   RuntimeClass* c);

}  // namespace kq
