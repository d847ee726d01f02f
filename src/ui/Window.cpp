// The window pane's own answers to the pane operations, and the operations
// it adds for the application's window classes to override.
#include "graphics/Graphics.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/PaneAccessors.h"
#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq {

namespace {

// A null pane is in no window, so callers may pass GetFocusPane's result untested.
bool IsInWindow(Pane* pane, Window* window) { return pane && PaneGetWindow(pane) == window; }

constexpr int32_t kSystemFillColor = 1;

RGBColor FillColor() {
  ThemeRGB fill;
  RuntimeSystemColor(kSystemFillColor, &fill, nullptr);
  return {fill.red, fill.green, fill.blue};
}

}  // namespace

void Window::BecomeCurrentPane() {}

void Window::ResignCurrentPane() {}

// Without a back colour of its own GTK has painted the theme's background.
void Window::Draw(Graphics* graphics) {
  if (mHasBackColor) {
    Rect whole;
    SetRect(&whole, 0, 0, static_cast<int16_t>(mWidth), static_cast<int16_t>(mHeight));
    graphics->EraseRect(whole);
  }
  PaintWindow(graphics);
}

void Window::Activate() {
  if (mClosing) return;
  SubPane::Activate();
  // Floating windows and frame type 7 become active without taking the focus from the pane that
  // has it.
  if (mFrameType != kFrameFloating && mFrameType != 7) PaneTakeFocus(GetFocusTarget());
}

void Window::Deactivate() {
  if (mClosing) return;
  Pane* focus = GetFocusPane();
  // Only a focus pane inside this window is remembered and cleared; a focus that has already moved
  // to another window is left alone. GetFocusTarget offers the remembered pane at the next
  // activation.
  if (IsInWindow(focus, this)) {
    mFocusPane = focus;
    SetFocusPane(nullptr);
  }
  SubPane::Deactivate();
}

bool Window::IsWindow() { return true; }

bool Window::AcceptsFocus() { return false; }

bool Window::KeyDown(uint32_t, int32_t, uint16_t) { return false; }

bool Window::ForwardKeyToParent(uint32_t, int32_t, uint16_t) { return false; }

void Window::Update() { RedrawNow(); }

void Window::Close() {
  WindowHide(this);
  SubPane::Close();
}

void Window::RemoveChild(SubPane* child) {
  SubPane::RemoveChild(child);
  // Read after the base class has removed the child, so that call must leave the child alive. A
  // child that is not closing keeps its place in the stacking order.
  if (!child->mClosing) return;
  for (uint32_t i = 0; i < mTopLevelPanes.Count(); ++i) {
    if (mTopLevelPanes[i] != child) continue;
    mTopLevelPanes.RemoveAt(i);
    return;
  }
}

bool Window::ContextualMenuKey(int32_t, int32_t) { return false; }

void Window::PaintWindow(Graphics*) {}

bool Window::ShowWindow() {
  // Forgets any parent stored by WindowSetPositionAndUpdate, so the window is shown on its own.
  mParentWindow = nullptr;
  ShowPendingWindows();
  return true;
}

void Window::Invalidate() { PaneInvalidate(this); }

// Sheets (12) and both floating types (1 and 9) are not dialog frames.
bool Window::IsDialogFrame() { return mFrameType == 2 || mFrameType == 3 || mFrameType == 5 || mFrameType == 10; }

void Window::Moved() {}

bool Window::ShownOnceQuery() {
  mShownOnce = 1;
  return mPlaced;
}

// Reports Resized only once the window has been placed, but the query marks it as shown once in
// either case.
void Window::Resizing(const Rect&) {
  if (ShownOnceQuery()) Resized();
}

// Moves a pane within the bottom-to-top list; a pane not in it is ignored. The target index is
// found after the removal, which shifts later entries: moving A after C in A, B, C leaves B, C,
// finds C at 1 and inserts at 2, giving B, C, A. If the other pane is not found, the moved one
// ends on top.
void Window::ReorderTopLevel(SubPane* pane, SubPane* after) {
  uint32_t from = 0;
  while (from < mTopLevelPanes.Count() && mTopLevelPanes[from] != pane) ++from;
  if (from == mTopLevelPanes.Count()) return;
  mTopLevelPanes.RemoveAt(from);
  uint32_t to = 0;
  if (after) {
    while (to < mTopLevelPanes.Count() && mTopLevelPanes[to] != after) ++to;
    if (to < mTopLevelPanes.Count()) ++to;
  }
  mTopLevelPanes.InsertAt(to, pane);
}

void Window::Resized() {}

void Window::GetSizeLimits(WindowSizeLimits* limits) { *limits = WindowSizeLimits{}; }

bool Window::CloseRequest() { return false; }

bool Window::DestroyedFromOutside() { return CloseRequest(); }

void Window::Minimize() {
  // The setter, which subclasses may override, runs here only on a change; Restore calls both
  // setters regardless.
  if (!mMinimized) SetMinimized(true);
}

void Window::SetMinimized(bool minimized) { mMinimized = minimized; }

void Window::Maximize() {
  if (!mMaximized) SetMaximized(true);
}

void Window::SetMaximized(bool maximized) { mMaximized = maximized; }

void Window::Restore() {
  SetMinimized(false);
  SetMaximized(false);
}

// Never answers null: a remembered pane that is no longer visible is forgotten, then the first
// focusable pane is tried, and last the window itself.
Pane* Window::GetFocusTarget() {
  if (mFocusPane && mFocusPane->IsVisible()) return mFocusPane;
  mFocusPane = nullptr;
  Pane* first = NextFocusPane(nullptr);
  return first ? first : this;
}

void WindowEraseBackground(Window* window, Graphics* graphics) {
  if (!graphics) {
    ReportFailure("../Common/ClassLib/Window", __LINE__, "gfx");
    return;
  }
  // The flag decides, not the colour value: mBackColor starts as white but is ignored until the
  // flag is set.
  graphics->SetForeColor(window->mHasBackColor ? RGBColorFromRGB(window->mBackColor) : FillColor());
  graphics->PaintRect(window->mBounds);
}

bool WindowIsActive(Window* window) { return window->mActive; }

bool WindowIsMaximized(Window* window) { return window->mMaximized; }

bool WindowIsMinimized(Window* window) { return window->mMinimized; }

void WindowSetPositionAndUpdate(Window* window, Window* parent, int32_t mode) {
  // Parent and mode are stored before the pending windows are shown, so they are in place during
  // that pass.
  window->mParentWindow = parent;
  window->mShowMode = mode;
  ShowPendingWindows();
}

}  // namespace kq
