// Panes, delegates and windows that record what happens to them, for the
// pane and window tests.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/PaneSlots.h"
#include "ui/Window.h"

namespace kq::test {

inline std::vector<std::string>& PaneTrace() {
  static std::vector<std::string> trace;
  return trace;
}

inline Rect MakeRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  Rect rect;
  SetRect(&rect, left, top, right, bottom);
  return rect;
}

// A pane that records its mouse and focus operations under its name; what
// its MouseDown does is up to the test.
class TracedSubPane : public SubPane {
 public:
  TracedSubPane(SubPane* parent, std::string name, const Rect& bounds, int32_t panelIndex = -1)
      : SubPane(parent, panelIndex, bounds), mName(std::move(name)) {}
  ~TracedSubPane() override { PaneTrace().push_back("delete " + mName); }

  bool MouseDown(int32_t, int32_t, uint16_t) override {
    PaneTrace().push_back("down " + mName);
    return onMouseDown ? onMouseDown(this) : false;
  }
  void MouseEnter() override { PaneTrace().push_back("enter " + mName); }
  void MouseExit() override { PaneTrace().push_back("exit " + mName); }
  void MouseMove(int32_t x, int32_t y) override {
    PaneTrace().push_back("move " + mName + " " + std::to_string(x) + "," + std::to_string(y));
    SubPane::MouseMove(x, y);
  }
  void Close() override {
    PaneTrace().push_back("close " + mName);
    SubPane::Close();
  }
  void Push() override { PaneTrace().push_back("push " + mName); }
  Pane* GetDefaultButton() override { return isDefault ? this : SubPane::GetDefaultButton(); }
  Pane* GetCancelButton() override { return isCancel ? this : SubPane::GetCancelButton(); }
  bool PassesClicksThrough() override { return passesClicks; }

  std::function<bool(TracedSubPane*)> onMouseDown;
  bool isDefault = false;
  bool isCancel = false;
  bool passesClicks = false;

 private:
  std::string mName;
};

// A pane with a widget that takes the keyboard focus.
class FocusablePane : public TracedSubPane {
 public:
  FocusablePane(SubPane* parent, std::string name, const Rect& bounds) : TracedSubPane(parent, std::move(name), bounds) {
    mWidget = gtk_entry_new();
    g_object_ref_sink(mWidget);
  }
  ~FocusablePane() override {
    gtk_widget_destroy(mWidget);
    g_object_unref(mWidget);
    mWidget = nullptr;
  }
};

// A delegate that handles nothing; tests override what they watch.
class NullDelegate : public PaneDelegate {
 public:
  void PaneClosing(SubPane*) override {}
  void DropObject(SubPane*, int32_t, int32_t) override {}
  bool BecomeCurrentPane(SubPane*) override { return false; }
  bool ResignCurrentPane(SubPane*) override { return false; }
  void AdjustRect(SubPane*, Rect*) override {}
  bool DragEnter(SubPane*, DragItem*) override { return false; }
  void DragExit(SubPane*, DragItem*) override {}
  bool DragOver(SubPane*, int32_t, int32_t, DragItem*) override { return false; }
  bool KeyDown(SubPane*, TULOstring) override { return false; }
  bool KeyUp(SubPane*, TULOstring) override { return false; }
};

// True when the pane is destroyed by the time the watcher is asked.
class PaneGone {
 public:
  explicit PaneGone(Pane* pane) { PaneWatcherRegister(&mWatcher, pane); }
  ~PaneGone() { PaneWatcherUnregister(&mWatcher); }
  PaneGone(const PaneGone&) = delete;
  PaneGone& operator=(const PaneGone&) = delete;
  bool operator()() const { return mWatcher.pane == nullptr; }

 private:
  PaneWatcher mWatcher;
};

inline Window* NewTestWindow(int16_t width = 300, int16_t height = 200, int32_t frameType = kFrameDocument) {
  return new Window(nullptr, MakeRect(100, 100, static_cast<int16_t>(100 + width), static_cast<int16_t>(100 + height)),
                    frameType, true, nullptr, true, true, 0, true);
}

// Main-loop passes, as the run-time's own loop makes them, until the
// condition holds or the display has had ample time (`seconds`); answers the
// condition. The time is the clock's, not a count of passes: on a loaded
// machine under the emulator another program's answer (a drop target's, a
// window manager's) took longer than three thousand passes. Ample is minutes:
// a two-core machine busy with other work, running the sanitizer build under
// the emulator, is ten times slower than an idle one, and only a failing
// check waits that long.
inline bool RunMainLoopUntil(const std::function<bool()>& condition, int seconds = 180) {
  const gint64 deadline = g_get_monotonic_time() + seconds * G_USEC_PER_SEC;
  while (!condition() && g_get_monotonic_time() < deadline) {
    gdk_flush();
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    ShowPendingWindows();
    g_usleep(1000);
  }
  return condition();
}

// Every pane and window test needs GTK; windows left open are closed after each test.
class GtkPaneTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    PaneTrace().clear();
  }
  void TearDown() override {
    SetFocusPane(nullptr);
    RuntimeClearMouseDownPane();
    while (Window* window = FrontWindow()) window->Close();
    PaneTrace().clear();
  }
};

}  // namespace kq::test
