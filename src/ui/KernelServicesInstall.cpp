#include "ui/KernelServicesInstall.h"

#include "kernel/registration/ActionNotificationPoint.h"
#include "kernel/registration/KeyboardPoint.h"
#include "kernel/registration/WindowingPoint.h"
#include "ui/ActionInterfaces.h"
#include "ui/KeyState.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"
#include "ui/TrayItems.h"
#include "ui/WindowClosing.h"
#include "ui/WindowList.h"

namespace kq {
namespace {

bool DragHeldPane() {
  Pane* pane = RuntimeGetMouseDownPane();
  if (!pane || !PaneIsMouseButtonDown(pane)) return false;
  const Point position = WindowMousePosition(PaneGetWindow(pane));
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
