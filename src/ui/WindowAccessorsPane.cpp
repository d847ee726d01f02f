// Window properties and methods that only the open window's view answers:
// without a view they read 0 or nil and do nothing.
#include "ui/ControlObject.h"
#include "ui/PaneMouse.h"
#include "ui/PaneSlots.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// The focus pane when it lies in the view.
SubPane* FocusPaneIn(RuntimeViewWindow* view) {
  // A focus pane that is not a SubPane, or no focus at all, makes the cast give nullptr and counts
  // as no focus here. The view may be nullptr too, so callers can pass the result of WindowView
  // unchecked.
  auto* focus = dynamic_cast<SubPane*>(GetFocusPane());
  return view && focus && PaneGetWindow(focus) == view ? focus : nullptr;
}

// The search starts at the focus pane when it lies in this window. When the focus is elsewhere,
// nullptr is passed as the starting point.
void MoveFocus(RuntimeObjectHeader* window, bool backward) {
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return;
  SubPane* focus = FocusPaneIn(view);
  Pane* next = backward ? view->PreviousFocusPane(focus) : view->NextFocusPane(focus);
  // If wrapping around leads back to the pane that has the focus, as with a single focusable pane,
  // it does not take the focus a second time.
  if (next && next != focus) PaneTakeFocus(next);
}

void AcceptRawDataType(RuntimeObjectHeader* window, const char* type) {
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return;
  TULOstring text = StringFromLiteral(type);
  view->AcceptRawDataType(text);
  // The string was made for this one call, so the reference is given up here.
  StringRelease(text);
}

}  // namespace

int32_t windowMouseXGetter(RuntimeObjectHeader* window, int32_t) {
  RuntimeViewWindow* view = WindowView(window);
  return view ? PaneGetMouseLocation(view).h : 0;
}

int32_t windowMouseYGetter(RuntimeObjectHeader* window, int32_t) {
  RuntimeViewWindow* view = WindowView(window);
  return view ? PaneGetMouseLocation(view).v : 0;
}

int32_t WindowHandleGetter(RuntimeObjectHeader* window, int32_t) {
  RuntimeViewWindow* view = WindowView(window);
  return view ? static_cast<int32_t>(reinterpret_cast<intptr_t>(view->GetGtkWindow())) : 0;
}

// Gives nil when the focus lies in another window or the focus pane has no control. The control is
// locked for the caller.
RuntimeObjectHeader* WindowFocusGetter(RuntimeObjectHeader* window, int32_t) {
  SubPane* focus = FocusPaneIn(WindowView(window));
  RuntimeObjectHeader* control = focus ? focus->mRunControl : nullptr;
  RuntimeLockObject(control);
  return control;
}

// With a control, the window argument plays no part: the control's own pane takes the focus, or
// nothing happens if it has no pane yet. With nil, the focus is cleared only if it lies in this
// window, so that another window does not lose it.
void WindowFocusSetter(RuntimeObjectHeader* window, int32_t, RuntimeObjectHeader* control) {
  if (control) {
    if (SubPane* pane = AsControlObject(control)->pane) PaneTakeFocus(pane);
    return;
  }
  if (FocusPaneIn(WindowView(window))) SetFocusPane(nullptr);
}

void WindowFocusNext(RuntimeObjectHeader* window) { MoveFocus(window, false); }

void WindowFocusPrevious(RuntimeObjectHeader* window) { MoveFocus(window, true); }

void formRefresh(RuntimeObjectHeader* window, bool erase) {
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return;
  view->Refresh(erase);
  // Must follow Refresh, so that the area just marked is drawn now and not at some later update.
  PaneProcessUpdates(view);
}

void formRefreshRect(RuntimeObjectHeader* window, int32_t x, int32_t y, int32_t width, int32_t height, bool) {
  RuntimeViewWindow* view = WindowView(window);
  if (!view) return;
  // The pane wants corners, not a size: x 10, y 20, width 100 and height 50 become 10, 20, 110,
  // 70. The last argument of this method has no effect.
  PaneInvalidateRectCoords(view, x, y, x + width, y + height);
  PaneProcessUpdates(view);
}

// Marks nothing as invalid itself; it only carries out updates that are already waiting.
void WindowForceUpdateFrontBuffer(RuntimeObjectHeader* window) {
  if (RuntimeViewWindow* view = WindowView(window)) PaneProcessUpdates(view);
}

// Two types are registered one after the other, each with its own string.
void formAcceptTextDrop(RuntimeObjectHeader* window) {
  AcceptRawDataType(window, "utxt");
  AcceptRawDataType(window, "TEXT");
}

void formAcceptPictureDrop(RuntimeObjectHeader* window) { AcceptRawDataType(window, "PICT"); }

void formAcceptFileDrop(RuntimeObjectHeader* window, TULOstring type) {
  if (RuntimeViewWindow* view = WindowView(window)) view->AcceptFileType(type);
}

void formAcceptMacDataDrop(RuntimeObjectHeader* window, TULOstring type) {
  if (RuntimeViewWindow* view = WindowView(window)) view->AcceptRawDataType(type);
}

void WindowMaximize(RuntimeObjectHeader* window) {
  if (RuntimeViewWindow* view = WindowView(window)) WindowMaximizeGTK(view);
}

void WindowMinimize(RuntimeObjectHeader* window) {
  if (RuntimeViewWindow* view = WindowView(window)) WindowMinimizeGTK(view);
}

void WindowObjectRestore(RuntimeObjectHeader* window) {
  if (RuntimeViewWindow* view = WindowView(window)) WindowRestore(view);
}

}  // namespace kq
