#include "plugins/PluginControlLifecycle.h"

#include "kernel/exceptions/RuntimeAssert.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginThreadCalls.h"
#include "plugins/RuntimeCustomControlPane.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/plugin";

LoadedControl* ReportedControlOf(RuntimeObjectHeader* control) {
  LoadedControl* loaded = PluginControlOfInstance(control);
  if (!loaded) ReportFailure(kSourcePath, 0, "pdefn");
  return loaded;
}

const PluginControlBehaviour* BehaviourOf(const LoadedControl* loaded) { return loaded->record->behaviour; }

// The pane may be freed by its closing; it is told of the control's end only
// when it lives on.
void ClosePane(RuntimeObjectHeader* control) {
  SubPane* pane = AsControlObject(control)->pane;
  if (!pane) return;
  PaneWatcher watcher;
  PaneWatcherRegister(&watcher, pane);
  if (!RuntimeCustomControlPaneClosing(pane)) pane->Close();
  PaneWatcherUnregister(&watcher);
  if (watcher.pane) RuntimeCustomControlPaneForget(pane, control);
}

}  // namespace

void CustomControlConstructor(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("CustomControlConstructor", __builtin_return_address(0))) return;
  LoadedControl* loaded = ReportedControlOf(control);
  if (!loaded) return;
  AsPluginControl(control)->loaded = loaded;
  if (BehaviourOf(loaded) && BehaviourOf(loaded)->constructor) BehaviourOf(loaded)->constructor(control);
}

void CustomControlDestructor(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("CustomControlDestructor", __builtin_return_address(0))) return;
  LoadedControl* loaded = ReportedControlOf(control);
  if (!loaded) return;
  ClosePane(control);
  if (BehaviourOf(loaded) && BehaviourOf(loaded)->destructor) BehaviourOf(loaded)->destructor(control);
}

// The plug-in's native-handle entry, asked while the pane is made, may close
// the control: the pane then goes again without being opened. The open entry
// may close the control too, and drop it: the control goes only once the
// calls have returned.
void CustomControlCreatePane(RuntimeObjectHeader* control) {
  if (!PluginCallIsOwn("CustomControlCreatePane", __builtin_return_address(0))) return;
  LoadedControl* loaded = AsPluginControl(control)->loaded;
  if (!loaded) return;
  ControlObject* self = AsControlObject(control);
  RuntimeLockObject(control);
  const bool inWindow = self->window != nullptr;
  SubPane* pane = NewRuntimeCustomControlPane(control, loaded, Rect{self->top, self->left, self->bottom, self->right});
  if (inWindow && !self->window) {
    pane->Close();
    RuntimeUnlockObject(control);
    return;
  }
  self->pane = pane;
  RuntimeObjectHeader* parent = self->parentControl;
  if (parent && AsControlObject(parent)->pane) pane->SetParent(AsControlObject(parent)->pane);
  if (BehaviourOf(loaded) && BehaviourOf(loaded)->open) {
    PaneSetFocus(pane);
    BehaviourOf(loaded)->open(control);
  }
  RuntimeUnlockObject(control);
}

}  // namespace kq
