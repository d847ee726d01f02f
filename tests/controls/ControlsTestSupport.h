// Standard controls in an open window, played by the user through the X
// server's XTEST extension (xdotool), with handlers that record what they get.
#pragma once

#include <gtest/gtest.h>
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/loader/CodeAddress.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "ui/DataSourceBinding.h"
#include "support/SettleDisplay.h"
#include "support/TestClasses.h"
#include "ui/ActionInterfaces.h"
#include "ui/DataBindingInterfaces.h"
#include "ui/ControlTestSupport.h"
#include "ui/Window.h"

namespace kq::test {

inline void Trace(RuntimeObjectHeader* control, const std::string& what) {
  WindowTrace().push_back(what + " " + ControlName(control));
}

// An "actionNotificationReceiver" and "dataNotificationReceiver" whose
// methods record their names and its tag.
struct ReceiverObject {
  RuntimeObjectHeader header;
  int32_t tag;
};

inline void ReceiverPerformAction(RuntimeObjectHeader* receiver) {
  WindowTrace().push_back("PerformAction " + std::to_string(reinterpret_cast<ReceiverObject*>(receiver)->tag));
}

inline void ReceiverDataChanged(RuntimeObjectHeader* receiver) {
  WindowTrace().push_back("dataChanged " + std::to_string(reinterpret_cast<ReceiverObject*>(receiver)->tag));
}

inline RuntimeObjectHeader* NewReceiver(int32_t tag) {
  static RuntimeClass* const c = NewClass(
      nullptr, "TestReceiver", sizeof(ReceiverObject),
      {{"PerformAction", CodeAddress(&ReceiverPerformAction)}, {"dataChanged", CodeAddress(&ReceiverDataChanged)}},
      {ActionNotificationReceiverInterface(), DataNotificationReceiverInterface()});
  RuntimeObjectHeader* receiver = RuntimeNewObject(c);
  reinterpret_cast<ReceiverObject*>(receiver)->tag = tag;
  return receiver;
}

// A DataControl of the tests' own: the binding calls record what they get.
inline ObjectDefinition* FakeDataControlClass() {
  static ObjectDefinition* const definition =
      NewBuiltDefinition("DataControl", RectControlClassDefinition(), sizeof(ControlObject));
  return definition;
}
inline void AddBinding(RuntimeObjectHeader* data, RuntimeObjectHeader* bound, int32_t part) {
  WindowTrace().push_back("add " + ControlName(data) + " " + ControlName(bound) + " " + std::to_string(part));
}
inline void RemoveBinding(RuntimeObjectHeader* data, RuntimeObjectHeader* bound, int32_t part) {
  WindowTrace().push_back("remove " + ControlName(data) + " " + ControlName(bound) + " " + std::to_string(part));
}
inline void Reload(RuntimeObjectHeader* data) { WindowTrace().push_back("reload " + ControlName(data)); }
inline const DataSourceServices kFakeServices = {&FakeDataControlClass, &AddBinding, &RemoveBinding, &Reload};

// Runs a shell command of the test environment; false when it failed.
inline bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// The colours of a drawable's area from (left, top), row by row, as 0xRRGGBB;
// none when the area cannot be read.
inline std::vector<uint32_t> DrawableArea(GdkDrawable* drawable, int32_t left, int32_t top, int32_t width,
                                          int32_t height) {
  std::vector<uint32_t> colours;
  GdkPixbuf* area = gdk_pixbuf_get_from_drawable(nullptr, drawable, nullptr, left, top, 0, 0, width, height);
  if (!area) return colours;
  const guchar* rows = gdk_pixbuf_get_pixels(area);
  const int stride = gdk_pixbuf_get_rowstride(area);
  const int channels = gdk_pixbuf_get_n_channels(area);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const guchar* pixel = rows + y * stride + x * channels;
      colours.push_back(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
    }
  }
  g_object_unref(area);
  return colours;
}

class StandardControlTest : public ControlWindowTest {
 protected:
  void TearDown() override {
    ControlWindowTest::TearDown();
    DataSourceInstall(nullptr);
    for (RuntimeObjectHeader* object : others_) RuntimeUnlockObject(object);
  }

  // Closes the window and lets go of its controls, for the next case.
  void Restart() {
    ControlWindowTest::TearDown();
    controls_.clear();
    window_ = nullptr;
    WindowTrace().clear();
  }

  // A visible, enabled control of the class, added to the window when it opens.
  RuntimeObjectHeader* Add(RuntimeClass* c, const char* name, const Rect& bounds) {
    RuntimeObjectHeader* control = NewControlOfClass(c, name, bounds);
    controls_.push_back(control);
    return control;
  }

  // Released after the window.
  RuntimeObjectHeader* Keep(RuntimeObjectHeader* object) {
    others_.push_back(object);
    return object;
  }

  // Opens the window and waits until it is on the screen with the keyboard focus.
  void OpenShown() {
    OpenWindow();
    // Windows that other tests open while this one is played must not cover it.
    gtk_window_set_keep_above(WindowView(window_)->GetGtkWindow(), TRUE);
    ASSERT_TRUE(RunMainLoopUntil([this] {
      GtkWindow* gtkWindow = WindowView(window_)->GetGtkWindow();
      GdkWindow* shown = GTK_WIDGET(gtkWindow)->window;
      return shown && gdk_window_is_viewable(shown) && gtk_window_is_active(gtkWindow);
    }));
  }

  // The screen position of a point of the control's widget.
  static GdkPoint ScreenPoint(RuntimeObjectHeader* control, int32_t x, int32_t y) {
    GtkWidget* widget = AsControlObject(control)->pane->GetWidget();
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    gint inTopX = 0, inTopY = 0, originX = 0, originY = 0;
    gtk_widget_translate_coordinates(widget, top, x, y, &inTopX, &inTopY);
    gdk_window_get_origin(top->window, &originX, &originY);
    return GdkPoint{originX + inTopX, originY + inTopY};
  }

  // The colour on the screen at a point of the control, as 0xRRGGBB.
  uint32_t ScreenPixel(RuntimeObjectHeader* control, int32_t x, int32_t y) {
    const GdkPoint p = ScreenPoint(control, x, y);
    GdkPixbuf* pixel =
        gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, p.x, p.y, 0, 0, 1, 1);
    const guchar* bytes = gdk_pixbuf_get_pixels(pixel);
    const uint32_t rgb = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
    g_object_unref(pixel);
    return rgb;
  }
  // The colours of the control's area on the screen, row by row.
  std::vector<uint32_t> ScreenArea(RuntimeObjectHeader* control, int32_t width, int32_t height) {
    const GdkPoint p = ScreenPoint(control, 0, 0);
    return DrawableArea(gdk_get_default_root_window(), p.x, p.y, width, height);
  }

  // Lets the display deliver what the user did.
  static void Settle() { SettleDisplay(); }

  // Raises the test's window and gives it the focus first, for windows of
  // other tests on the same display to stay out of the way.
  void XDoTool(const std::string& arguments) {
    GdkWindow* shown = GTK_WIDGET(WindowView(window_)->GetGtkWindow())->window;
    const std::string activate =
        shown ? "windowactivate --sync " + std::to_string(GDK_WINDOW_XID(shown)) + " " : std::string();
    ASSERT_TRUE(Shell("xdotool " + activate + arguments)) << arguments;
    Settle();
  }

  void MoveTo(RuntimeObjectHeader* control, int32_t x, int32_t y) {
    const GdkPoint p = ScreenPoint(control, x, y);
    XDoTool("mousemove " + std::to_string(p.x) + " " + std::to_string(p.y));
  }

  // Presses a mouse button at (x, y) of the control and releases it at (x2, y2).
  void Click(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t button = 1) {
    MoveTo(control, x, y);
    XDoTool("click " + std::to_string(button));
  }
  void PressMoveRelease(RuntimeObjectHeader* control, int32_t x, int32_t y, int32_t x2, int32_t y2) {
    MoveTo(control, x, y);
    XDoTool("mousedown 1");
    MoveTo(control, x2, y2);
    XDoTool("mouseup 1");
  }
  void Key(const std::string& name) { XDoTool("key " + name); }

 private:
  std::vector<RuntimeObjectHeader*> others_;
};

}  // namespace kq::test
