/*
 * Builds the pane of an application window from its window object and takes it down again. The
 * constructor copies the object's settings into the GTK window, links the view into the list of
 * open views and locks the object. Build must follow, as it points the object back at the view,
 * makes the control panes and fires the opening events, checking mClosing along the way.
 */
#include "ui/RuntimeViewWindow.h"

#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ControlWindow.h"
#include "ui/ContainerEmbedding.h"
#include "ui/MouseCursor.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// The open views, newest first.
RuntimeViewWindow* gFirstOpenView = nullptr;

Rect BoundsOf(const WindowObject* window) { return window->bounds; }

// Each control is held while its pane is made: a CreatePane that the
// application implements may change the map.
void CreateControlPanes(RuntimeObjectHeader* window, RuntimeViewWindow* view) {
  SimpleVector<RuntimeObjectHeader*> controls;
  HoldControlsWithoutPane(window, controls);
  for (uint32_t i = 0; i < controls.Count(); ++i) {
    if (!view->mClosing && !IsEmbeddedWindowControl(controls[i])) {
      AsControlObject(controls[i])->windowPane = view;
      RuntimeCreateControlPane(controls[i]);
    }
    // Stands outside the test so that controls skipped after a close, or as embedded window
    // controls, give their reference back too.
    RuntimeUnlockObject(controls[i]);
  }
}

// The containers of the map take their designed place in the window; the
// window's own opening opens them.
void EmbedContainers(RuntimeObjectHeader* window, RuntimeViewWindow* view) {
  ControlMap* map = AsWindowObject(window)->controls;
  // Each success starts a new walk with a fresh iterator, as embedding may change the map. Three
  // waiting containers that all embed take four walks, the last finding none.
  for (bool embedded = true; map && embedded && !view->mClosing;) {
    embedded = false;
    StringMapIterator<RuntimeObjectHeader*> iterator(map);
    RuntimeObjectHeader* object = nullptr;
    while (!embedded && iterator.Next(&object)) {
      if (!IsContainerControl(object) || !ContainerAwaitsEmbedding(object)) continue;
      EmbedWithinImpl(object, window, 0, 0, -1, -1, true);
      // A container that could not be embedded is not tried again.
      embedded = !ContainerAwaitsEmbedding(object);
    }
  }
}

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
  // Walks the links themselves, so removing the newest view changes gFirstOpenView and removing an
  // older one changes its neighbour's mNextView.
  RuntimeViewWindow** link = &gFirstOpenView;
  while (*link && *link != this) link = &(*link)->mNextView;
  if (*link) *link = mNextView;
  LetGoOfTemplateWindow();
}

// Each event may close the window; what follows a close is left undone.
void RuntimeViewWindow::Build() {
  RuntimeObjectHeader* window = mTemplateWindow;
  WindowObject* self = AsWindowObject(window);
  // Set before any event: closing goes through the object's pane, so a handler that closes the
  // window reaches this view.
  self->pane = this;
  mMouseCursor = MouseCursorRecordOf(self->mouseCursor);
  if (self->menuBar) WindowMenuBarSetter(window, 0, self->menuBar);
  if (!self->visible) WindowHide(this);
  if (!self->initialControlsCreated) {
    WindowFireEvent(window, kWindowCreateControls);
    // Kept on the window object, so a later view of it skips CreateControls; set before the
    // return, so a close during the event counts too.
    self->initialControlsCreated = 1;
    if (mClosing) return;
  }
  WindowFireAddMenuHandlers(window, window);
  if (mClosing) return;
  CreateControlPanes(window, this);
  EmbedContainers(window, this);
  if (mClosing) return;
  if (self->hasBackColor) WindowSetBackColor(this, self->backColor);
  if (self->fullScreen) windowFullScreenSetter(window, 0, true);
  WindowFireEvent(window, kWindowSetupBindings);
}

void RuntimeViewWindow::LetGoOfTemplateWindow() {
  RuntimeObjectHeader* window = mTemplateWindow;
  if (!window) return;
  // Cleared first, so a second call, as from the destructor after a normal close, does nothing.
  // The unlock comes last because it may free the object whose pane is reset above it.
  mTemplateWindow = nullptr;
  if (AsWindowObject(window)->pane == this) AsWindowObject(window)->pane = nullptr;
  RuntimeUnlockObject(window);
}

RuntimeViewWindow* FirstOpenView() { return gFirstOpenView; }

}  // namespace kq
