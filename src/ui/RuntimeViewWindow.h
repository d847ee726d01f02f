// The pane of an open application window: a Window on GTK that knows the
// compiled window object (its template window), turns the pane's operations
// into the window's events and closes the window object's controls with it.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"
#include "ui/Window.h"

namespace kq {

// A Window with no owner of its own: the application's windows.
class RuntimeWindow : public Window {
 public:
  RuntimeWindow(TULOstring title, const Rect& bounds, int32_t frameType, bool closeBox, bool resizable,
                bool maximizeBox, int32_t procId, bool minimizeBox);
};

class RuntimeViewWindow : public RuntimeWindow {
 public:
  // Links the view in front of the open views and holds the window object
  // until the view closes. kind is the frame type of the GTK window.
  RuntimeViewWindow(RuntimeObjectHeader* window, int32_t kind);
  ~RuntimeViewWindow() override;

  // Makes the window object's controls and tells it so (CreateControls,
  // AddMenuHandlers, SetupBindings). The events may close the view.
  void Build();

  RuntimeObjectHeader* TemplateWindow() const { return mTemplateWindow; }
  RuntimeViewWindow* NextView() const { return mNextView; }

  bool MouseDown(int32_t x, int32_t y, uint16_t modifiers) override;
  void MouseDrag(int32_t x, int32_t y) override;
  void MouseUp(int32_t x, int32_t y) override;
  void MouseMove(int32_t x, int32_t y) override;
  void MouseEnter() override;
  void MouseExit() override;
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy) override;
  bool KeyDown(uint32_t character, int32_t keyCode, uint16_t modifiers) override;
  bool KeyUp(uint32_t character) override;
  void Activate() override;
  void Deactivate() override;
  void Close() override;
  void Moved() override;
  void Resizing(const Rect& newBounds) override;
  void Resized() override;
  void GetSizeLimits(WindowSizeLimits* limits) override;
  bool CloseRequest() override;
  bool DestroyedFromOutside() override;
  // Shift+F10: the contextual menu of the focused control.
  bool ContextualMenuKey(int32_t x, int32_t y) override;
  void Minimize() override;
  void Maximize() override;
  void Restore() override;
  // Paint(g), g wrapping the context for the duration of the event.
  void PaintWindow(Graphics* graphics) override;
  // The window's drag events, given the item of the drag or drop.
  void DropObject(int32_t x, int32_t y) override;
  bool DragEnter(DragItem* item) override;
  void DragExit(DragItem* item) override;
  bool DragOver(int32_t x, int32_t y, DragItem* item) override;

 private:
  // Fires a window event without arguments unless the view is closing.
  void Fire(int32_t event);
  void FireCached(void* handler);
  // The window object gives back what the open window held: its controls'
  // references, its menu handlers and menu bar, and the view itself.
  void ForgetWindowObject();
  void LetGoOfTemplateWindow();

  RuntimeObjectHeader* mTemplateWindow;
  RuntimeViewWindow* mNextView;
  void* mMinimizeHandler;
  void* mMaximizeHandler;
  void* mRestoreHandler;
};

// The newest open view, or nil; each view links to the next older one.
RuntimeViewWindow* FirstOpenView();

// The show step of Show, ShowModal, ShowWithin and window creation: places
// the window on the screen by its Frame and Placement and makes its view when
// it has none.
void RuntimeShowWindowImpl(RuntimeObjectHeader* window);

// Runs the main loop, waiting for events, while the window is open and shown
// and the application is not quitting.
void RunWhileWindowShown(RuntimeObjectHeader* window);

// Closes the window with its CancelClose and Close events; true when the
// close was refused.
bool RuntimeViewWindowClose(RuntimeObjectHeader* window, bool appQuitting);

// Closes the window with its Close events alone: nothing is left to refuse.
void RuntimeViewWindowCloseUnasked(RuntimeObjectHeader* window);

// The controls' MouseExit, MouseEnter and MouseMove as the pointer moves to
// (x, y) in the window, or leaves it. True when the view closed meanwhile.
bool RuntimeViewWindowTrackControls(RuntimeViewWindow* view, int32_t x, int32_t y, bool leaving);
// Offers a turn of the wheel to the view's children under the point,
// topmost first; true when one took it or the view closed meanwhile.
bool RuntimeViewWindowWheelControls(RuntimeViewWindow* view, int32_t x, int32_t y, int32_t dx, int32_t dy);

// Appends every Control of the window's control map and of those of the
// windows embedded in it.
void RuntimeViewWindowDetachControls(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list);

}  // namespace kq
