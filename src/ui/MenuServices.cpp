/*
 * Brings the menus up to date with what can currently be handled, and finds items by name in the
 * front window's menu bar. RuntimeUpdateMenus picks the window and the bar, sets default states,
 * enables items that have a handler, and then lets the focus pane, the windows, their controls and
 * the application adjust the result, in that order. Handlers can run at almost every stage, so the
 * bar and the window are locked for the whole pass.
 */
#include "ui/MenuServices.h"

#include "kernel/application/Application.h"
#include "kernel/application/ApplicationState.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/Menu.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/MenuTree.h"
#include "ui/PaneChainHold.h"
#include "ui/PaneSlots.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// The maps whose handlers make an item worth enabling.
struct HandlerMaps {
  // Each map may be null, when its object is absent or has no handlers; Handles counts that as not
  // handled.
  MenuHandlerMap* focus;
  MenuHandlerMap* window;
  MenuHandlerMap* application;
};

bool Handles(const MenuHandlerMap* handlers, TULOstring name) { return handlers && handlers->Contains(name); }

// Menus that open are enabled, commands by default not.
void EnableIfMenu(RuntimeObjectHeader* item) {
  Menu* model = MenuOf(item);
  if (model->Count()) {
    model->Enable();
  } else {
    model->Disable();
  }
}

// Only enables, never disables: an item nobody handles keeps its earlier state. For example, a
// childless item named "Save" that EnableIfMenu disabled is enabled again if the window's map
// contains "Save". Answers true throughout so that the walk reaches every item.
bool AutoEnable(RuntimeObjectHeader* item, void* data) {
  const auto* maps = static_cast<HandlerMaps*>(data);
  Menu* model = MenuOf(item);
  if (!model->mAutoEnable) return true;
  if (model->Count() || Handles(maps->focus, model->mName) || Handles(maps->window, model->mName) ||
      Handles(maps->application, model->mName) || MenuItemActionHandlerOf(item)) {
    model->Enable();
  }
  return true;
}

// The window's own bar takes precedence over the application's; nil when neither has one.
RuntimeObjectHeader* MenuBarOf(RuntimeObjectHeader* windowObject, RuntimeObjectHeader* application) {
  if (windowObject && AsWindowObject(windowObject)->menuBar) return AsWindowObject(windowObject)->menuBar;
  return application ? AsApplication(application)->menuBar : nullptr;
}

// The reset to defaults runs only for a bar that was not passed in; a given bar keeps its states
// as the starting point. The reset must come before AutoEnable, or it would undo its work. The
// items' own EnableMenu events come last and can override both.
void RefreshMenuBar(RuntimeObjectHeader* bar, bool barGiven, bool skipApplication, RuntimeObjectHeader* windowObject,
                    RuntimeObjectHeader* application) {
  if (!barGiven) MenuTreePreorder(bar, &EnableIfMenu);
  if (skipApplication) return;
  RuntimeObjectHeader* focus = FocusControl();
  HandlerMaps maps{focus ? AsControlObject(focus)->menuHandlers : nullptr,
                   windowObject ? AsWindowObject(windowObject)->menuHandlers : nullptr,
                   application ? AsApplication(application)->menuHandlers : nullptr};
  MenuTreeIterate(MenuOf(bar), &AutoEnable, &maps);
  MenuTreePreorder(bar, &MenuItemFireEnableMenu);
}

// The window's own event, then those of the windows embedded in it, the last collected first.
void FireWindowsEnableMenuItems(RuntimeObjectHeader* windowObject) {
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectEmbeddedWindows(windowObject, windows);
  // Tests before decrementing, so the unsigned index works down to 0: three windows are visited as
  // 2, 1, 0, and an empty list not at all.
  for (uint32_t i = windows.Count(); i-- > 0;) WindowFireEnableMenuItems(windows[i]);
}

// The visible controls whose classes have an EnableMenuItems event (text
// fields, list boxes), the last in the window's map first; each is held, as
// its handler may close it.
void FireControlsEnableMenuItems(RuntimeObjectHeader* windowObject) {
  // The controls are collected before any event fires, so a handler that changes the window's map
  // does not disturb the iteration.
  SimpleVector<RuntimeObjectHeader*> controls;
  StringMapIterator<RuntimeObjectHeader*> iterator(AsWindowObject(windowObject)->controls);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (!IsControl(object)) continue;
    RuntimeLockObject(object);
    controls.Append(object);
  }
  for (uint32_t i = controls.Count(); i-- > 0;) {
    // Visibility is tested just before firing, so a control hidden by an earlier handler is
    // skipped; its lock is released either way.
    if (ControlVisibleGetter(controls[i], 0)) ControlFireNamedEvent(controls[i], "EnableMenuItems");
    RuntimeUnlockObject(controls[i]);
  }
}

}  // namespace

void RuntimeUpdateMenus(bool skipApplication, Window* window, RuntimeObjectHeader* menuBar) {
  RuntimeObjectHeader* windowObject = window ? WindowObjectOfPane(window) : FrontWindowObject();
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  RuntimeObjectHeader* bar = menuBar ? menuBar : MenuBarOf(windowObject, application);
  // The events below may drop the bar or close the window.
  RuntimeLockObject(bar);
  RuntimeLockObject(windowObject);
  if (bar && MenuOf(bar)) RefreshMenuBar(bar, menuBar != nullptr, skipApplication, windowObject, application);
  // The cast gives null when there is no focus pane or it is not a SubPane, and the step is
  // skipped.
  if (auto* focus = dynamic_cast<SubPane*>(GetFocusPane())) {
    PaneChainHold held(focus);
    focus->EnableMenuItems();
  }
  if (windowObject) FireWindowsEnableMenuItems(windowObject);
  // The control map is read only now, since the events above may have changed it.
  if (windowObject && AsWindowObject(windowObject)->controls) FireControlsEnableMenuItems(windowObject);
  if (!skipApplication && application) ApplicationFireEvent(application, kApplicationEnableMenuItems);
  RuntimeUnlockObject(windowObject);
  RuntimeUnlockObject(bar);
}

// Uses the front window; with a menu given, its items are not reset to defaults first.
void enableMenuItems(RuntimeObjectHeader* menu) { RuntimeUpdateMenus(false, nullptr, menu); }

// Looks only at the front window's bar and, unlike MenuBarOf, does not fall back to the
// application's. The item carries its own reference, so it stays valid after the bar is unlocked.
RuntimeObjectHeader* RuntimeMenuReference(TULOstring key) {
  RuntimeObjectHeader* windowObject = FrontWindowObject();
  RuntimeObjectHeader* bar = windowObject ? AsWindowObject(windowObject)->menuBar : nullptr;
  if (!bar) return nullptr;
  RuntimeLockObject(bar);
  RuntimeObjectHeader* item = RuntimeMenuItemLookup(bar, key);
  RuntimeUnlockObject(bar);
  return item;
}

}  // namespace kq
