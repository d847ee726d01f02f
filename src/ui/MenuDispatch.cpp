#include "ui/MenuDispatch.h"

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/Menu.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuServices.h"
#include "ui/PaneSlots.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowList.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

using MenuHandler = int32_t (*)(RuntimeObjectHeader* owner, int32_t index);

// A compiled Boolean fills only the low byte of the result.
bool Took(int32_t result) { return static_cast<uint8_t>(result) != 0; }

struct Command {
  TULOstring key;
  int32_t index;
  bool called = false;
};

// Calls the owner's handler for the command when its map has one; true when
// the handler took the command.
bool OfferTo(RuntimeObjectHeader* owner, MenuHandlerMap* handlers, Command& command) {
  void* handler = nullptr;
  if (!handlers || !handlers->Lookup(command.key, &handler)) return false;
  command.called = true;
  return Took(reinterpret_cast<MenuHandler>(handler)(owner, command.index));
}

// The window and the windows embedded in it, the last collected first.
bool OfferToWindows(RuntimeObjectHeader* windowObject, Command& command) {
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectEmbeddedWindows(windowObject, windows);
  for (uint32_t i = windows.Count(); i-- > 0;) {
    if (OfferTo(windows[i], AsWindowObject(windows[i])->menuHandlers, command)) return true;
  }
  return false;
}

// The focused control's own handlers come first, then the focus pane.
bool OfferToWindowReceivers(RuntimeObjectHeader* windowObject, Menu* model, Command& command) {
  if (RuntimeObjectHeader* control = FocusControl()) {
    if (OfferTo(control, AsControlObject(control)->menuHandlers, command)) return true;
  }
  if (Pane* focus = GetFocusPane()) {
    if (focus->MenuItemAction(model)) return true;
  }
  return OfferToWindows(windowObject, command);
}

bool OfferToApplication(Command& command) {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  return application && OfferTo(application, AsApplication(application)->menuHandlers, command);
}

// kDeclined: a receiver ran but none took the command.
enum class Outcome { kTaken, kDeclined, kNobody };

Outcome Dispatch(RuntimeObjectHeader* item, Menu* model, Window* window, Command& command) {
  RuntimeObjectHeader* windowObject = WindowObjectOfPane(window ? window : FrontWindow());
  if (windowObject && OfferToWindowReceivers(windowObject, model, command)) return Outcome::kTaken;
  if (OfferToApplication(command)) return Outcome::kTaken;
  if (MenuItemActionHandler action = MenuItemActionHandlerOf(item)) {
    return Took(action(item)) ? Outcome::kTaken : Outcome::kDeclined;
  }
  return command.called ? Outcome::kDeclined : Outcome::kNobody;
}

}  // namespace

RuntimeObjectHeader* WindowObjectOfPane(Window* window) {
  auto* view = dynamic_cast<RuntimeViewWindow*>(window);
  return view ? view->TemplateWindow() : nullptr;
}

bool MenuItemDispatchToWindow(RuntimeObjectHeader* item, int32_t, Window* window) {
  Menu* model = MenuOfReceiver(item, __LINE__, "self->mImp");
  if (!model) return false;
  // Handlers may rename the item or drop it from its menu.
  RuntimeLockObject(item);
  Command command{StringShare(model->mName), model->mIndex};
  const Outcome outcome = Dispatch(item, model, window, command);
  // Menu states follow a command that was taken.
  if (outcome == Outcome::kTaken) enableMenuItems(nullptr);
  StringRelease(command.key);
  RuntimeUnlockObject(item);
  return outcome != Outcome::kNobody;
}

}  // namespace kq
