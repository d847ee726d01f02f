// A contextual click on a control: the control, the controls that contain
// it and then its windows each add items to one menu, which pops up at the
// click; the chosen item goes up the same chain until one takes it.
#include "kernel/objects/ClassDefinition.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/Menu.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

using ConstructHandler = int32_t (*)(RuntimeObjectHeader* control, RuntimeObjectHeader* base, int32_t x, int32_t y);

// Offers the step to the control, then to each control containing it, then
// to its window and the windows that embed it, until one answers true.
template <typename ControlStep, typename WindowStep>
bool WalkUp(RuntimeObjectHeader* control, ControlStep controlStep, WindowStep windowStep) {
  RuntimeObjectHeader* current = control;
  RuntimeLockObject(current);
  while (current) {
    if (controlStep(current)) {
      RuntimeUnlockObject(current);
      return true;
    }
    RuntimeObjectHeader* parent = ControlParentGetter(current, 0);
    RuntimeUnlockObject(current);
    current = parent;
  }
  for (RuntimeObjectHeader* window = AsControlObject(control)->window; window;
       window = AsWindowObject(window)->containingWindow) {
    if (windowStep(window)) return true;
  }
  return false;
}

// x and y in the outermost window; the handler gets them relative to the control.
bool ControlConstructs(RuntimeObjectHeader* control, RuntimeObjectHeader* base, int32_t x, int32_t y) {
  auto handler = reinterpret_cast<ConstructHandler>(ControlEventHandler(control, kControlConstructContextualMenu));
  const ControlObject* self = AsControlObject(control);
  return handler && static_cast<uint8_t>(handler(control, base, x - self->left, y - self->top)) != 0;
}

// The click on the screen: the window that shows the control (its own, or the
// nearest one embedding it that is open) gives the position of its content.
Point ScreenPoint(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  RuntimeObjectHeader* window = AsControlObject(control)->window;
  while (window && !AsWindowObject(window)->pane) window = AsWindowObject(window)->containingWindow;
  if (!window) return Point{y, x};
  return Point{y + windowPosGetter(window, kWindowTop), x + windowPosGetter(window, kWindowLeft)};
}

// A separator cannot end the menu.
bool HasItems(Menu* menu) {
  const int32_t count = menu->Count();
  if (count == 0) return false;
  Menu* last = MenuOf(menu->ChildObjectAt(count - 1));
  if (last && StringLength(last->mText) == 1 && StringCStringConst(&last->mText)[0] == '-') menu->RemoveAt(count - 1);
  return menu->Count() > 0;
}

// True when the menu popped up.
bool PopUp(RuntimeObjectHeader* control, RuntimeObjectHeader* base, const Point& screen) {
  if (!HasItems(MenuOf(base))) return false;
  RuntimeObjectHeader* chosen = RuntimeMenuItemPopUp(base, screen.h, screen.v);
  if (chosen) {
    WalkUp(
        control, [&](RuntimeObjectHeader* c) { return ControlFireContextualMenuAction(c, chosen); },
        [&](RuntimeObjectHeader* window) { return WindowFireContextualMenuAction(window, chosen); });
    RuntimeUnlockObject(chosen);
  }
  return true;
}

}  // namespace

bool ControlContextualClick(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  if (!control) return false;
  RuntimeObjectHeader* base = ObjectDefinitionNewInstance(MenuItemClassDefinition());
  if (!base) {
    ReportFailure(kControlSource, __LINE__, "sDisplay");
    return false;
  }
  RuntimeObjectHeader* window = AsControlObject(control)->window;
  RuntimeLockObject(control);
  RuntimeLockObject(window);
  const Point screen = ScreenPoint(control, x, y);
  const bool handled = WalkUp(
      control, [&](RuntimeObjectHeader* c) { return ControlConstructs(c, base, x, y); },
      [&](RuntimeObjectHeader* w) {
        const Point offset = WindowEmbeddingOffset(w);
        return WindowFireConstructContextualMenu(w, base, x - offset.h, y - offset.v);
      });
  const bool shown = PopUp(control, base, screen);
  RuntimeUnlockObject(base);
  RuntimeUnlockObject(window);
  RuntimeUnlockObject(control);
  return handled || shown;
}

}  // namespace kq
