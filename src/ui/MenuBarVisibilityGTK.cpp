#include "ui/MenuBarVisibility.h"

#include <gtk/gtk.h>

#include "kernel/application/ShutdownTask.h"
#include "ui/MenuDispatch.h"
#include "ui/Window.h"
#include "ui/WindowList.h"
#include "ui/WindowObject.h"
#include "ui/XMenuGTK.h"

namespace kq {

// Exists while the menu bar is hidden; going, at exit or when the bar is
// shown again, it brings the bar back.
class menuShutdown : public runShutdownTask {
 public:
  ~menuShutdown() override;
};

namespace {

bool gHidden = false;
menuShutdown* gTask = nullptr;

// The content keeps its size: the window loses or gains the bar's height.
void SetFrontMenuBarShown(bool shown) {
  Window* front = FrontWindow();
  RuntimeObjectHeader* windowObject = front ? WindowObjectOfPane(front) : nullptr;
  Menu* copy = windowObject ? AsWindowObject(windowObject)->menuBarCopy : nullptr;
  if (!copy) return;
  GtkWidget* bar = XMenuOf(copy)->MenuBarWidget();
  if (shown) {
    gtk_widget_show(bar);
  } else {
    gtk_widget_hide(bar);
  }
  front->Resize(front->mWidth, front->mHeight, false);
}

}  // namespace

menuShutdown::~menuShutdown() {
  gTask = nullptr;
  gHidden = false;
  SetFrontMenuBarShown(true);
}

void MenuBarHide() {
  if (gHidden) return;
  gHidden = true;
  if (!gTask) gTask = new menuShutdown;
  SetFrontMenuBarShown(false);
}

void MenuBarShow() {
  if (gHidden) delete gTask;
}

}  // namespace kq
