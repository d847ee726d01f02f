#include "ui/KernelServicesInstall.h"

#include "kernel/registration/ActionNotificationPoint.h"
#include "kernel/registration/KeyboardPoint.h"
#include "kernel/registration/WindowingPoint.h"
#include "ui/ActionInterfaces.h"
#include "ui/KeyState.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"
#include "ui/TrayItems.h"
#include "ui/WindowCallbacksGTK.h"
#include "ui/WindowClosing.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

// The window is held as its event callbacks hold it: a drag handler that
// closes it leaves the pane to be deleted before the window's widgets go.
bool DragHeldPane() {
  Pane* pane = RuntimeGetMouseDownPane();
  if (!pane || !PaneIsMouseButtonDown(pane)) return false;
  Window* window = PaneGetWindow(pane);
  if (!window) return false;
  WindowHold hold(window);
  const Point position = WindowMousePosition(window);
  pane->MouseDrag(position.h, position.v);
  return true;
}

void IdleFocusedPane() {
  if (Pane* focus = GetFocusPane()) focus->Idle();
}

const WindowingOperations kWindowing = {
    &ShowPendingWindows, &DragHeldPane,          &IdleFocusedPane,    &AnyWindowOpen,
    &CloseAllWindows,    &CloseEveryWindowForQuit, &RemoveAllTrayItems,
};
const KeyboardOperations kKeyboard = {&KeyStateClassicKeyIsDown};
const ActionNotificationOperations kActionNotification = {&NotifyActionReceivers};

}  // namespace

void InstallUserInterfaceIntoKernel() {
  gWindowing.Install(&kWindowing);
  gKeyboard.Install(&kKeyboard);
  gActionNotification.Install(&kActionNotification);
  InstallCursorResourcesIntoKernel();
}

}  // namespace kq
