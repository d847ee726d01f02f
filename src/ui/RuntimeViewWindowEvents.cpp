// The view turns what happens to its GtkWindow into the window object's
// events, after the Window part has done its own work. The view is held
// around every call into the application: a handler that closes the window
// leaves the view to be deleted after the call, and the event then counts as
// handled.
#include "kernel/strings/TextEncoding.h"
#include "ui/DragEvents.h"
#include "ui/PaneSlots.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

enum class Outcome {
  kNotFired,  // the view is closing or has no window object
  kOpen,
  kClosed,  // during the call; the view may be gone
};

template <typename Call>
Outcome CallWindow(RuntimeViewWindow* view, Call call) {
  RuntimeObjectHeader* window = view->TemplateWindow();
  if (view->mClosing || !window) return Outcome::kNotFired;
  view->Retain();
  call(window);
  if (view->Release() || view->mClosing) return Outcome::kClosed;
  return Outcome::kOpen;
}

// The view is held around the walk: true when it closed meanwhile.
bool TrackControls(RuntimeViewWindow* view, int32_t x, int32_t y, bool leaving) {
  if (view->mClosing) return true;
  view->Retain();
  const bool closed = RuntimeViewWindowTrackControls(view, x, y, leaving);
  return view->Release() || closed || view->mClosing;
}

TULOstring KeyString(uint32_t character) {
  if (character > 127) return StringFromCodePoint(character, kEncodingUTF8);
  const uint8_t byte = static_cast<uint8_t>(character);
  return StringFromBytes(&byte, 1, DefaultTextEncoding());
}

}  // namespace

void RuntimeViewWindow::Fire(int32_t event) {
  CallWindow(this, [&](RuntimeObjectHeader* window) { WindowFireEvent(window, static_cast<WindowEvent>(event)); });
}

void RuntimeViewWindow::FireCached(void* handler) {
  if (!handler) return;
  CallWindow(this,
             [&](RuntimeObjectHeader* window) { reinterpret_cast<void (*)(RuntimeObjectHeader*)>(handler)(window); });
}

// A window whose MouseDown answers true keeps the mouse: MouseDrag and
// MouseUp follow.
bool RuntimeViewWindow::MouseDown(int32_t x, int32_t y, uint16_t modifiers) {
  if (Window::MouseDown(x, y, modifiers)) return true;
  bool keep = false;
  const Outcome outcome =
      CallWindow(this, [&](RuntimeObjectHeader* window) { keep = WindowFireMouseDown(window, x, y); });
  if (outcome == Outcome::kClosed) return true;
  if (keep) RuntimeSetMouseDownPane(this);
  return keep;
}

void RuntimeViewWindow::MouseDrag(int32_t x, int32_t y) {
  CallWindow(this, [&](RuntimeObjectHeader* window) { WindowFirePointEvent(window, kWindowMouseDrag, x, y); });
}

void RuntimeViewWindow::MouseUp(int32_t x, int32_t y) {
  CallWindow(this, [&](RuntimeObjectHeader* window) { WindowFirePointEvent(window, kWindowMouseUp, x, y); });
}

void RuntimeViewWindow::MouseMove(int32_t x, int32_t y) {
  Window::MouseMove(x, y);
  if (TrackControls(this, x, y, false)) return;
  CallWindow(this, [&](RuntimeObjectHeader* window) { WindowFirePointEvent(window, kWindowMouseMove, x, y); });
}

void RuntimeViewWindow::MouseEnter() {
  Window::MouseEnter();
  Fire(kWindowMouseEnter);
}

void RuntimeViewWindow::MouseExit() {
  Window::MouseExit();
  if (TrackControls(this, 0, 0, true)) return;
  Fire(kWindowMouseExit);
}

bool RuntimeViewWindow::MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) {
  if (mClosing) return false;
  Retain();
  const bool taken = RuntimeViewWindowWheelControls(this, x, y, dx, dy);
  if (Release() || taken) return true;
  bool handled = false;
  const Outcome outcome =
      CallWindow(this, [&](RuntimeObjectHeader* window) { handled = WindowFireMouseWheel(window, x, y, dx, dy); });
  return handled || outcome == Outcome::kClosed;
}

bool RuntimeViewWindow::KeyDown(uint32_t character, int32_t, uint16_t) {
  TULOstring key = KeyString(character);
  bool handled = false;
  const Outcome outcome =
      CallWindow(this, [&](RuntimeObjectHeader* window) { handled = WindowFireKeyDown(window, key); });
  StringRelease(key);
  return handled || outcome == Outcome::kClosed;
}

bool RuntimeViewWindow::KeyUp(uint32_t character) {
  TULOstring key = KeyString(character);
  const Outcome outcome = CallWindow(this, [&](RuntimeObjectHeader* window) { WindowFireKeyUp(window, key); });
  StringRelease(key);
  return outcome == Outcome::kClosed;
}

void RuntimeViewWindow::Activate() {
  Window::Activate();
  Fire(kWindowActivate);
}

void RuntimeViewWindow::Deactivate() {
  Window::Deactivate();
  Fire(kWindowDeactivate);
}

void RuntimeViewWindow::Moved() {
  Window::Moved();
  Fire(kWindowMoved);
}

void RuntimeViewWindow::Resizing(const Rect& newBounds) {
  Window::Resizing(newBounds);
  Fire(kWindowResizing);
}

void RuntimeViewWindow::Resized() {
  Window::Resized();
  Fire(kWindowResized);
}

void RuntimeViewWindow::Minimize() {
  Window::Minimize();
  FireCached(mMinimizeHandler);
}

void RuntimeViewWindow::Maximize() {
  Window::Maximize();
  FireCached(mMaximizeHandler);
}

void RuntimeViewWindow::Restore() {
  Window::Restore();
  FireCached(mRestoreHandler);
}

void RuntimeViewWindow::GetSizeLimits(WindowSizeLimits* limits) {
  const WindowObject* window = mTemplateWindow ? AsWindowObject(mTemplateWindow) : nullptr;
  if (!window) {
    Window::GetSizeLimits(limits);
    return;
  }
  *limits = {window->minHeight, window->minWidth, window->maxHeight, window->maxWidth};
}

// The view closes itself through the window object; GTK never destroys it.
bool RuntimeViewWindow::CloseRequest() {
  if (mTemplateWindow) RuntimeViewWindowClose(mTemplateWindow, false);
  return true;
}

bool RuntimeViewWindow::DestroyedFromOutside() {
  if (mTemplateWindow) RuntimeViewWindowCloseUnasked(mTemplateWindow);
  return true;
}

void RuntimeViewWindow::DropObject(int32_t, int32_t) {
  DragItem* item = CurrentDragItem();
  if (!item) return;
  CallWindow(this, [&](RuntimeObjectHeader* window) { WindowFireDropObject(window, item); });
}

// True refuses the drag.
bool RuntimeViewWindow::DragEnter(DragItem* item) {
  bool refused = false;
  CallWindow(this, [&](RuntimeObjectHeader* window) { refused = WindowFireDragEnter(window, item); });
  return refused;
}

void RuntimeViewWindow::DragExit(DragItem* item) {
  CallWindow(this, [&](RuntimeObjectHeader* window) { WindowFireDragExit(window, item); });
}

// The handler answers true to refuse the drop; the pane answers whether it accepts it.
bool RuntimeViewWindow::DragOver(int32_t x, int32_t y, DragItem* item) {
  bool refused = false;
  CallWindow(this, [&](RuntimeObjectHeader* window) { refused = WindowFireDragOver(window, x, y, item); });
  return !refused;
}

}  // namespace kq
