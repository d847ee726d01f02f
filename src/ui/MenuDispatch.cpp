#include "ui/MenuDispatch.h"

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/Menu.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuServices.h"
#include "ui/PaneChainHold.h"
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

// The window and the windows embedded in it, the last collected first. A
// handler may drop a container, so each is held until the offers are done.
bool OfferToWindows(RuntimeObjectHeader* windowObject, const PaneChainHold& window, Command& command) {
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectEmbeddedWindows(windowObject, windows);
  for (uint32_t i = 0; i < windows.Count(); ++i) RuntimeLockObject(windows[i]);
  bool taken = false;
  for (uint32_t i = windows.Count(); i-- > 0 && !taken;) {
    taken = OfferTo(windows[i], AsWindowObject(windows[i])->menuHandlers, command) || window.ClosedMeanwhile();
  }
  for (uint32_t i = windows.Count(); i-- > 0;) RuntimeUnlockObject(windows[i]);
  return taken;
}

// The focused control's own handlers, with the control and its pane held.
bool OfferToFocusControl(Command& command) {
  RuntimeObjectHeader* control = FocusControl();
  if (!control) return false;
  PaneChainHold held(static_cast<SubPane*>(GetFocusPane()));
  RuntimeLockObject(control);
  const bool taken = OfferTo(control, AsControlObject(control)->menuHandlers, command);
  RuntimeUnlockObject(control);
  return taken;
}

// The focus pane as it is now (the control's handlers may have moved it),
// held with the panes above it while it and they handle the command.
bool OfferToFocusPane(Menu* model) {
  auto* focus = dynamic_cast<SubPane*>(GetFocusPane());
  if (!focus) return false;
  PaneChainHold held(focus);
  return focus->MenuItemAction(model);
}

// The focused control's own handlers come first, then the focus pane, then
// the windows. Any of them may close the window: its pane and object stay
// alive until the dispatch is done with them, and once the window closed the
// command counts as taken and nothing more of it is asked.
bool OfferToWindowReceivers(Window* view, RuntimeObjectHeader* windowObject, Menu* model, Command& command) {
  PaneChainHold window(view);
  RuntimeLockObject(windowObject);
  const bool taken = OfferToFocusControl(command) || window.ClosedMeanwhile() || OfferToFocusPane(model) ||
                     window.ClosedMeanwhile() || OfferToWindows(windowObject, window, command);
  RuntimeUnlockObject(windowObject);
  return taken;
}

bool OfferToApplication(Command& command) {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  return application && OfferTo(application, AsApplication(application)->menuHandlers, command);
}

// kDeclined: a receiver ran but none took the command.
enum class Outcome { kTaken, kDeclined, kNobody };

Outcome Dispatch(RuntimeObjectHeader* item, Menu* model, Window* window, Command& command) {
  Window* view = window ? window : FrontWindow();
  RuntimeObjectHeader* windowObject = WindowObjectOfPane(view);
  if (windowObject && OfferToWindowReceivers(view, windowObject, model, command)) return Outcome::kTaken;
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
