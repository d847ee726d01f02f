// The root of the pane tree: a window's content and every control on it. The
// main loop and the focus slot need only the operations declared here; the
// window and control classes override them.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

namespace kq {

class Pane {
 public:
  // A pane that goes away leaves neither the focus nor the mouse with it.
  virtual ~Pane();

  // x and y are the window's content coordinates.
  virtual void MouseDrag(int32_t x, int32_t y);
  // Called once per main-loop iteration on the pane that has the keyboard focus.
  virtual void Idle();

  virtual void LostFocus();
  virtual void GotFocus();
  // The pane that takes the keyboard focus for this one: a composite pane
  // hands it to an inner pane.
  virtual Pane* FocusTarget();
  // The widget that grabs the GTK focus for the pane, or nil.
  virtual GtkWidget* FocusWidget();

  // The pane's widget (a window's is its GtkWindow), or nil.
  virtual GtkWidget* GetWidget();
  virtual GdkWindow* GetGdkWindow();
  virtual Pane* GetParent();
  virtual bool IsWindow();
};

// The window at the root of the pane's parent chain, or nil.
Pane* PaneGetWindow(Pane* pane);

}  // namespace kq
