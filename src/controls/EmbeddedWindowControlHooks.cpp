// The embedded control's events, handed on to the window it shows: each
// hook calls that window's handler of the same event, when it has one.
#include "controls/EmbeddedWindowControl.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ContainerEmbedding.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/Canvas";

// Reports a control without a template window and still returns null, so the hooks have to allow
// for null after the report. The line comes from the caller, so the report points at the hook
// concerned.
RuntimeObjectHeader* TemplateOf(RuntimeObjectHeader* control, int line) {
  RuntimeObjectHeader* shown = reinterpret_cast<EmbeddedWindowControlObject*>(control)->templateWindow;
  if (!shown) ReportFailure(kSourcePath, line, "embeddedWindowControl->mTemplateWindow");
  return shown;
}

// A container that let go of its embedded control is closing.
bool IsClosing(RuntimeObjectHeader* shown) { return !shown || !AsWindowObject(shown)->embeddedControl; }

// The handler is called through a cast, so the compiler cannot check its signature: Handler must
// match what the event's handler really takes. A missing window or handler is passed over quietly.
template <typename Handler, typename... Arguments>
void CallWindowHandler(RuntimeObjectHeader* shown, WindowEvent event, Arguments... arguments) {
  if (!shown) return;
  if (auto handler = reinterpret_cast<Handler>(WindowEventHandler(shown, event))) handler(shown, arguments...);
}

}  // namespace

void EmbeddedWindowControlInitializer(RuntimeObjectHeader* control) {
  AsControlObject(control)->enabled = 1;
  AsControlObject(control)->autoDeactivate = 1;
}

void EmbeddedWindowControlFinalizer(RuntimeObjectHeader* control) {
  auto* self = reinterpret_cast<EmbeddedWindowControlObject*>(control);
  RuntimeObjectHeader* shown = self->templateWindow;
  if (!shown) return;
  // Cleared before the controls are released, so code run by the release no longer finds the
  // window through this control.
  self->templateWindow = nullptr;
  ContainerReleaseControls(shown);
  // Only a link that still leads to this control is cut; the window may by then be embedded
  // through another one.
  if (AsWindowObject(shown)->embeddedControl == control) AsWindowObject(shown)->embeddedControl = nullptr;
  // Gives up the hold on the window last, since the steps above still use it.
  RuntimeUnlockObject(shown);
}

// Opening is not handed on to the window, unlike closing.
void ewcOpen(RuntimeObjectHeader*) {}

void ewcClose(RuntimeObjectHeader* control) {
  if (RuntimeObjectHeader* shown = TemplateOf(control, __LINE__)) WindowFireEvent(shown, kWindowClose);
}

void ewcMouseMove(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  if (RuntimeObjectHeader* shown = TemplateOf(control, __LINE__)) WindowFirePointEvent(shown, kWindowMouseMove, x, y);
}

void ewcMouseEnter(RuntimeObjectHeader* control) {
  if (RuntimeObjectHeader* shown = TemplateOf(control, __LINE__)) WindowFireEvent(shown, kWindowMouseEnter);
}

void ewcMouseExit(RuntimeObjectHeader* control) {
  if (RuntimeObjectHeader* shown = TemplateOf(control, __LINE__)) WindowFireEvent(shown, kWindowMouseExit);
}

void ewcDropObject(RuntimeObjectHeader* control, RuntimeObjectHeader* item, int32_t action) {
  using Handler = void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*, int32_t);
  CallWindowHandler<Handler>(TemplateOf(control, __LINE__), kWindowDropObject, item, action);
}

bool ewcMouseWheel(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t dx, int32_t dy) {
  RuntimeObjectHeader* shown = TemplateOf(control, __LINE__);
  // With no window the answer is false, the same as an event nobody handled.
  return shown && WindowFireMouseWheel(shown, x, y, dx, dy);
}

void ewcPaint(RuntimeObjectHeader* control, RuntimeObjectHeader* graphics) {
  using Handler = void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*);
  CallWindowHandler<Handler>(TemplateOf(control, __LINE__), kWindowPaint, graphics);
}

bool ewcMouseDown(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  RuntimeObjectHeader* shown = TemplateOf(control, __LINE__);
  return shown && WindowFireMouseDown(shown, x, y);
}

void ewcMouseDrag(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  if (RuntimeObjectHeader* shown = TemplateOf(control, __LINE__)) WindowFirePointEvent(shown, kWindowMouseDrag, x, y);
}

void ewcMouseUp(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  if (RuntimeObjectHeader* shown = TemplateOf(control, __LINE__)) WindowFirePointEvent(shown, kWindowMouseUp, x, y);
}

// The innermost embedded window is offered the key first.
bool ewcKeyDown(RuntimeObjectHeader* control, TULOstring key) {
  RuntimeObjectHeader* shown = TemplateOf(control, __LINE__);
  // Checked before collecting, as a closing window should no longer be offered keys; null counts
  // as closing too.
  if (IsClosing(shown)) return false;
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectEmbeddedWindows(shown, windows);
  // Counts down without letting the unsigned index go below zero inside the loop: three windows
  // are visited as 2, 1, 0, and an empty list not at all. The first window to take the key ends
  // the search.
  for (uint32_t i = windows.Count(); i-- > 0;) {
    if (WindowFireKeyDown(windows[i], key)) return true;
  }
  return false;
}

// A window has no focus events of its own: there is nothing to hand on.
void ewcGotFocus(RuntimeObjectHeader* control) { TemplateOf(control, __LINE__); }

// As with gaining focus, the call is made only for its report when the template window is absent.
void ewcLostFocus(RuntimeObjectHeader* control) { TemplateOf(control, __LINE__); }

void ewcEnableMenuItems(RuntimeObjectHeader* control) {
  RuntimeObjectHeader* shown = TemplateOf(control, __LINE__);
  if (IsClosing(shown)) return;
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectEmbeddedWindows(shown, windows);
  // Same order as for keys, from the last collected window to the first, but with no early end:
  // each window gets to enable its menu items.
  for (uint32_t i = windows.Count(); i-- > 0;) WindowFireEnableMenuItems(windows[i]);
}

}  // namespace kq
