// Closing an application window: its CancelClose may refuse; otherwise its
// controls and then the window get their Close events, the window object lets
// go of what the view made, and the view closes as every Window does.
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ContainerEmbedding.h"
#include "ui/ImplicitWindows.h"
#include "ui/PaneSlots.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowMenuBar.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

void CloseControl(RuntimeObjectHeader* control) {
  SubPane* pane = AsControlObject(control)->pane;
  if (pane && GetFocusPane() == pane) RuntimeClearFocus();
  ControlFireEvent(control, kControlClose);
}

// Every entry gives its reference back. A control that someone else still
// holds stays in the map until its finalizer takes it out.
void ReleaseMapEntries(ControlMap* map) {
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    const bool heldElsewhere = IsControl(object) && object->refCount > 1;
    if (!heldElsewhere) iterator.RemoveCurrent();
    RuntimeUnlockObject(object);
  }
}

// The containers shown in the window let go of their embedded controls, the
// innermost first; each embedded control then dies with the window's map.
void ForgetEmbeddedWindows(RuntimeObjectHeader* window) {
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectAllEmbeddedWindows(window, windows);
  for (uint32_t i = windows.Count(); i-- > 1;) ContainerForgetEmbedding(windows[i]);
}

// A container closes where it is shown, its controls first; shown or not,
// it and its embedded control stop holding each other.
void CloseEmbeddedControl(RuntimeObjectHeader* container) {
  RuntimeObjectHeader* embedded = AsWindowObject(container)->embeddedControl;
  if (!embedded) return;
  if (AsControlObject(embedded)->pane) ControlClose(embedded);
  ContainerForgetEmbedding(container);
}

// What the user left pending in the focused pane of the window (the text of
// a list cell being edited) is taken as any loss of focus takes it, before
// CancelClose, which may want to save it. Answers the pane that had the
// focus, watched, for a refused close to give it back.
void TakeFocusFrom(RuntimeViewWindow* view, PaneWatcher* focus) {
  Pane* pane = GetFocusPane();
  if (!view || !pane || PaneGetWindow(pane) != view) return;
  PaneWatcherRegister(focus, pane);
  RuntimeClearFocus();
}

// Every control of the window ends its pending edit, also one that never had
// the focus (the program opened it while the window was not active). The
// controls are held across the handlers, which may close the window: then
// nothing more is asked.
void EndPendingEdits(RuntimeObjectHeader* window, RuntimeViewWindow* view) {
  SimpleVector<RuntimeObjectHeader*> controls;
  RuntimeViewWindowDetachControls(window, controls);
  for (uint32_t i = 0; i < controls.Count(); ++i) RuntimeLockObject(controls[i]);
  for (uint32_t i = 0; i < controls.Count() && !view->mClosing; ++i) {
    SubPane* pane = AsControlObject(controls[i])->pane;
    if (pane && !pane->mClosing) pane->EndPendingEdit();
  }
  for (uint32_t i = 0; i < controls.Count(); ++i) RuntimeUnlockObject(controls[i]);
}

// Back to the pane that had it (nil when it went), unless it hid or something
// else took the focus meanwhile.
void GiveFocusBack(Pane* pane) {
  if (pane && !GetFocusPane() && pane->IsVisible()) PaneTakeFocus(pane);
}

}  // namespace

void RuntimeViewWindowDetachControls(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list) {
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectAllEmbeddedWindows(window, windows);
  for (uint32_t i = windows.Count(); i-- > 0;) {
    ControlMap* map = AsWindowObject(windows[i])->controls;
    if (!map) continue;
    StringMapIterator<RuntimeObjectHeader*> iterator(map);
    RuntimeObjectHeader* object = nullptr;
    while (iterator.Next(&object)) {
      if (IsControl(object)) list.Append(object);
    }
  }
}

void RuntimeViewWindow::Close() {
  if (mClosing) return;
  mClosing = 1;
  Retain();
  if (RuntimeObjectHeader* window = mTemplateWindow) {
    SimpleVector<RuntimeObjectHeader*> controls;
    RuntimeViewWindowDetachControls(window, controls);
    for (uint32_t i = controls.Count(); i-- > 0;) CloseControl(controls[i]);
    WindowFireEvent(window, kWindowClose);
  }
  if (Release()) return;
  if (mTemplateWindow) ForgetWindowObject();
  Window::Close();
}

void RuntimeViewWindow::ForgetWindowObject() {
  RuntimeObjectHeader* window = mTemplateWindow;
  WindowObject* self = AsWindowObject(window);
  ImplicitWindowForget(window);
  ForgetEmbeddedWindows(window);
  if (self->controls) ReleaseMapEntries(self->controls);
  delete self->menuHandlers;
  self->menuHandlers = nullptr;
  WindowMenuBarRemove(window);
  WindowForgetGraphics(window);
  LetGoOfTemplateWindow();
}

namespace {

// Asked, the window's CancelClose may refuse; true when it did.
bool CloseView(RuntimeObjectHeader* window, bool ask, bool appQuitting) {
  if (!window) return false;
  WindowObject* self = AsWindowObject(window);
  RuntimeViewWindow* view = self->pane;
  // A window that is closed already, or closing, has nothing left to ask.
  if (view ? view->mClosing : !IsContainerControl(window)) return false;
  // The CancelClose handler may release the window or close it itself.
  RuntimeLockObject(window);
  if (view) view->Retain();
  PaneWatcher focus{};
  TakeFocusFrom(view, &focus);
  if (view && !view->mClosing) EndPendingEdits(window, view);
  // A handler of the ended edit may have closed the window already: it has
  // nothing left to ask.
  const bool closedMeanwhile = view && view->mClosing;
  const bool refused = ask && !closedMeanwhile && WindowFireCancelClose(window, appQuitting);
  const bool viewGone = view && view->Release();
  if (refused && !viewGone) GiveFocusBack(focus.pane);
  PaneWatcherUnregister(&focus);
  if (!refused && view && !viewGone) view->Close();
  if (!refused && !view) CloseEmbeddedControl(window);
  if (!refused) self->pane = nullptr;
  RuntimeUnlockObject(window);
  return refused;
}

}  // namespace

bool RuntimeViewWindowClose(RuntimeObjectHeader* window, bool appQuitting) {
  return CloseView(window, true, appQuitting);
}

void RuntimeViewWindowCloseUnasked(RuntimeObjectHeader* window) { CloseView(window, false, false); }

}  // namespace kq
