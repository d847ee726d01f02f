// Controls for tests: a compiled subclass of RectControl whose CreatePane
// makes a plain pane, with handlers that record the events they get, and a
// window that is open while the test runs.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "PaneTestSupport.h"
#include "WindowClassTestSupport.h"
#include "support/OwnedString.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlClass.h"
#include "ui/MenuItemClass.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowServices.h"

namespace kq::test {

inline std::string ControlName(RuntimeObjectHeader* control) { return TextOf(AsControlObject(control)->name); }

inline void Record(RuntimeObjectHeader* control, const std::string& what) {
  WindowTrace().push_back(what + " " + ControlName(control));
}

// As a control kind's CreatePane does: a pane with the control's bounds, a
// child of its parent control's pane or else of the window's pane.
inline void MakeTestPane(RuntimeObjectHeader* control) {
  ControlObject* self = AsControlObject(control);
  RuntimeObjectHeader* parent = self->parentControl;
  SubPane* parentPane = parent && AsControlObject(parent)->pane ? AsControlObject(parent)->pane : self->windowPane;
  const Rect bounds{self->top, self->left, self->bottom, self->right};
  self->pane = new TracedSubPane(parentPane, ControlName(control), bounds);
}

inline void OnOpen(RuntimeObjectHeader* control) { Record(control, "Open"); }
inline void OnClose(RuntimeObjectHeader* control) { Record(control, "Close"); }
inline void OnEnter(RuntimeObjectHeader* control) { Record(control, "Enter"); }
inline void OnExit(RuntimeObjectHeader* control) { Record(control, "Exit"); }
inline void OnMove(RuntimeObjectHeader* control, int32_t x, int32_t y) {
  Record(control, "Move " + std::to_string(x) + "," + std::to_string(y));
}
inline int32_t OnWheel(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t, int32_t) {
  Record(control, "Wheel " + std::to_string(x) + "," + std::to_string(y));
  return ControlName(control) == "Taker";
}
inline int32_t OnKeyDown(RuntimeObjectHeader* control, TULOstring key) {
  Record(control, "KeyDown " + TextOf(key));
  return 0x101;  // only the low byte counts
}

// Box takes the click; Separator adds a lone separator.
inline int32_t OnConstructContextualMenu(RuntimeObjectHeader* control, RuntimeObjectHeader* base, int32_t x,
                                         int32_t y) {
  Record(control, "Construct " + std::to_string(x) + "," + std::to_string(y));
  if (ControlName(control) == "Separator") {
    RuntimeObjectHeader* separator = ObjectDefinitionNewInstance(MenuItemClassDefinition());
    OwnedString dash(StringFromLiteral("-"));
    RuntimeMenuItemTextSetter(separator, 0, dash.s);
    RuntimeMenuItemAppend(base, separator);
    RuntimeUnlockObject(separator);
  }
  return ControlName(control) == "Box";
}

inline RuntimeClass* TestControlClass() {
  static RuntimeClass* const c =
      NewSubclass(RectControlClassDefinition(), "TestControl",
                  {{kControlCreatePane, reinterpret_cast<void*>(&MakeTestPane)},
                   {kControlOpen, reinterpret_cast<void*>(&OnOpen)},
                   {kControlClose, reinterpret_cast<void*>(&OnClose)},
                   {kControlMouseEnter, reinterpret_cast<void*>(&OnEnter)},
                   {kControlMouseExit, reinterpret_cast<void*>(&OnExit)},
                   {kControlMouseMove, reinterpret_cast<void*>(&OnMove)},
                   {kControlMouseWheel, reinterpret_cast<void*>(&OnWheel)},
                   {kControlConstructContextualMenu, reinterpret_cast<void*>(&OnConstructContextualMenu)},
                   {kControlKeyDown, reinterpret_cast<void*>(&OnKeyDown)}});
  return c;
}

// A visible, enabled control at the rectangle (one reference, the caller's).
inline RuntimeObjectHeader* NewControlOfClass(RuntimeClass* c, const char* name, const Rect& bounds,
                                              int32_t index = kControlNotInArray) {
  RuntimeObjectHeader* control = RuntimeNewObject(c);
  ControlObject* self = AsControlObject(control);
  self->name = StringFromLiteral(name);
  self->index = index;
  self->visible = self->enabled = 1;
  self->top = bounds.top;
  self->left = bounds.left;
  self->bottom = bounds.bottom;
  self->right = bounds.right;
  return control;
}

inline RuntimeObjectHeader* NewTestControl(const char* name, const Rect& bounds, int32_t index = kControlNotInArray) {
  return NewControlOfClass(TestControlClass(), name, bounds, index);
}

// An open window whose CreateControls adds the controls that the test names.
class ControlWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    WindowTrace().clear();
    PaneTrace().clear();
  }
  void TearDown() override {
    SetFocusPane(nullptr);
    if (window_) RuntimeCloseWindow(window_);
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    RuntimeUnlockObject(window_);
    for (RuntimeObjectHeader* control : controls_) RuntimeUnlockObject(control);
  }

  // Made before the window; CreateControls adds them in this order.
  RuntimeObjectHeader* Control(const char* name, const Rect& bounds, int32_t index = kControlNotInArray) {
    controls_.push_back(NewTestControl(name, bounds, index));
    return controls_.back();
  }
  // A control whose pane is made inside the container's.
  RuntimeObjectHeader* ControlIn(RuntimeObjectHeader* container, const char* name, const Rect& bounds) {
    RuntimeObjectHeader* control = Control(name, bounds);
    AsControlObject(control)->parentControl = container;
    return control;
  }

  // Made and opened as compiled code does it.
  void OpenWindow() {
    gPending = &controls_;
    window_ = RuntimeNewObject(WindowClass());
    WindowDefaultConstructor(window_);
  }

  RuntimeViewWindow* View() const { return WindowView(window_); }

  // As compiled code does: the window's __New gives the control its window,
  // and _AddControl puts it in the window's map.
  // An embedded window (a ContainerControl) is added as it is.
  static void AddControl(RuntimeObjectHeader* window, RuntimeObjectHeader* control) {
    if (IsControl(control)) AsControlObject(control)->window = window;
    WindowAddControl(window, AsControlObject(control)->name, control);
  }

  RuntimeObjectHeader* window_ = nullptr;
  std::vector<RuntimeObjectHeader*> controls_;

 private:
  static inline std::vector<RuntimeObjectHeader*>* gPending = nullptr;

  static void CreateControls(RuntimeObjectHeader* window) {
    for (RuntimeObjectHeader* control : *gPending) AddControl(window, control);
  }
  static void Layout(RuntimeObjectHeader* window) {
    WindowMove(window, 0, 0, 300, 200);
    WindowVisibleSetter(window, 0, true);
  }
  static void Opened(RuntimeObjectHeader*) { WindowTrace().push_back("Open window"); }
  static void Closed(RuntimeObjectHeader*) { WindowTrace().push_back("Close window"); }
  static RuntimeClass* WindowClass() {
    static RuntimeClass* const c = NewSubclass(WindowClassDefinition(), "ControlTestWindow",
                                               {{kWindowLayout, reinterpret_cast<void*>(&Layout)},
                                                {kWindowCreateControls, reinterpret_cast<void*>(&CreateControls)},
                                                {kWindowOpen, reinterpret_cast<void*>(&Opened)},
                                                {kWindowClose, reinterpret_cast<void*>(&Closed)}});
    return c;
  }
};

}  // namespace kq::test
