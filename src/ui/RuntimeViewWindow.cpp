#include "ui/RuntimeViewWindow.h"

#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// The open views, newest first.
RuntimeViewWindow* gFirstOpenView = nullptr;

Rect BoundsOf(const WindowObject* window) { return window->bounds; }

}  // namespace

RuntimeWindow::RuntimeWindow(TULOstring title, const Rect& bounds, int32_t frameType, bool closeBox, bool resizable,
                             bool maximizeBox, int32_t procId, bool minimizeBox)
    : Window(title, bounds, frameType, closeBox, nullptr, resizable, maximizeBox, procId, minimizeBox) {}

RuntimeViewWindow::RuntimeViewWindow(RuntimeObjectHeader* window, int32_t kind)
    : RuntimeWindow(AsWindowObject(window)->title, BoundsOf(AsWindowObject(window)), kind,
                    AsWindowObject(window)->closeBox, AsWindowObject(window)->growIcon,
                    AsWindowObject(window)->zoomIcon, AsWindowObject(window)->macProcId,
                    AsWindowObject(window)->minimizeButton),
      mTemplateWindow(window),
      mNextView(gFirstOpenView),
      mMinimizeHandler(WindowEventHandler(window, kWindowMinimize)),
      mMaximizeHandler(WindowEventHandler(window, kWindowMaximize)),
      mRestoreHandler(WindowEventHandler(window, kWindowRestore)) {
  gtk_widget_set_name(GTK_WIDGET(GetGtkWindow()), "RuntimeViewWindow");
  gFirstOpenView = this;
  RuntimeLockObject(window);
}

RuntimeViewWindow::~RuntimeViewWindow() {
  RuntimeViewWindow** link = &gFirstOpenView;
  while (*link && *link != this) link = &(*link)->mNextView;
  if (*link) *link = mNextView;
  LetGoOfTemplateWindow();
}

// Each event may close the window; what follows a close is left undone.
void RuntimeViewWindow::Build() {
  RuntimeObjectHeader* window = mTemplateWindow;
  WindowObject* self = AsWindowObject(window);
  self->pane = this;
  if (self->menuBar) WindowMenuBarSetter(window, 0, self->menuBar);
  if (!self->visible) WindowHide(this);
  if (!self->initialControlsCreated) {
    WindowFireEvent(window, kWindowCreateControls);
    self->initialControlsCreated = 1;
    if (mClosing) return;
  }
  WindowFireAddMenuHandlers(window, window);
  if (mClosing) return;
  if (self->hasBackColor) WindowSetBackColor(this, self->backColor);
  if (self->fullScreen) windowFullScreenSetter(window, 0, true);
  WindowFireEvent(window, kWindowSetupBindings);
}

void RuntimeViewWindow::LetGoOfTemplateWindow() {
  RuntimeObjectHeader* window = mTemplateWindow;
  if (!window) return;
  mTemplateWindow = nullptr;
  if (AsWindowObject(window)->pane == this) AsWindowObject(window)->pane = nullptr;
  RuntimeUnlockObject(window);
}

RuntimeViewWindow* FirstOpenView() { return gFirstOpenView; }

}  // namespace kq
