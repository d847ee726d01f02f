// Application windows on the display: a window object gets its view when it
// is created, shows, runs modally, and closes with its CancelClose and Close
// events.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "PaneTestSupport.h"
#include "WindowClassTestSupport.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/ImplicitWindows.h"
#include "ui/MouseCursor.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClosing.h"
#include "ui/WindowServices.h"

namespace kq {
namespace {

using namespace test;

// How the next window describes itself, and what its handlers answer.
struct WindowSetup {
  // Handed to WindowVisibleSetter during Layout, so it decides whether the window starts out
  // shown.
  bool visible = true;
  // The answer of CancelClose: true keeps the window open.
  bool refuseClose = false;
  RuntimeObjectHeader* cursor = nullptr;  // given in Layout, as designed values are
  // Run by CreateControls while the window object is still being made. It may be empty.
  std::function<void(RuntimeObjectHeader*)> createControls;
};
// The handlers are plain functions without captures, so they read their answers from here. Values
// for Layout and CreateControls must be set before NewWindow, because both run inside
// RuntimeNewObject.
WindowSetup gSetup;

// Events are listed in the order they fire. The window is not recorded, so entries from two
// windows look alike.
void Trace(RuntimeObjectHeader*, const std::string& event) { WindowTrace().push_back(event); }

void OnLayout(RuntimeObjectHeader* window) {
  Trace(window, "Layout");
  OwnedString title(StringFromLiteral("Inspector"));
  windowTitleSetter(window, 0, title.s);
  // The window is placed at 0, 0 and is 240 wide and 120 high.
  WindowMove(window, 0, 0, 240, 120);
  if (gSetup.cursor) formMouseCursorSetter(window, 0, gSetup.cursor);
  WindowVisibleSetter(window, 0, gSetup.visible);
}
void OnCreateControls(RuntimeObjectHeader* window) {
  Trace(window, "CreateControls");
  if (gSetup.createControls) gSetup.createControls(window);
}
// The trace tells the window's own menu handlers from those of another source.
void OnAddMenuHandlers(RuntimeObjectHeader* window, RuntimeObjectHeader* source) {
  Trace(window, source == window ? "AddMenuHandlers self" : "AddMenuHandlers other");
}
void OnSetupBindings(RuntimeObjectHeader* window) { Trace(window, "SetupBindings"); }
void OnOpen(RuntimeObjectHeader* window) { Trace(window, "Open window"); }
void OnClose(RuntimeObjectHeader* window) { Trace(window, "Close window"); }
int32_t OnCancelClose(RuntimeObjectHeader* window, bool appQuitting) {
  Trace(window, appQuitting ? "CancelClose quitting" : "CancelClose");
  // The bool becomes 1 or 0, and a nonzero answer refuses the close.
  return gSetup.refuseClose;
}

// The handlers are passed as untyped pointers, so the compiler cannot check them. Each must have
// the parameters and result with which the runtime calls that hook.
RuntimeClass* NewTracedWindowClass(const char* name) {
  return NewSubclass(WindowClassDefinition(), name,
                     {{kWindowLayout, reinterpret_cast<void*>(&OnLayout)},
                      {kWindowCreateControls, reinterpret_cast<void*>(&OnCreateControls)},
                      {kWindowAddMenuHandlers, reinterpret_cast<void*>(&OnAddMenuHandlers)},
                      {kWindowSetupBindings, reinterpret_cast<void*>(&OnSetupBindings)},
                      {kWindowOpen, reinterpret_cast<void*>(&OnOpen)},
                      {kWindowClose, reinterpret_cast<void*>(&OnClose)},
                      {kWindowCancelClose, reinterpret_cast<void*>(&OnCancelClose)}});
}

RuntimeClass* TestWindowClass() {
  // Built on first use and never destroyed, so windows of every test can share the class.
  static RuntimeClass* const c = NewTracedWindowClass("TestViewWindow");
  return c;
}

// Only this class's name is ever asked for as an implicit window.
RuntimeClass* ImplicitWindowClass() {
  // Once a name has been asked for, the next window of that class gains a reference as the
  // implicit instance. A class of its own keeps that from changing the counts in the other tests.
  static RuntimeClass* const c = NewTracedWindowClass("ImplicitViewWindow");
  return c;
}

// The window takes its own reference to the control, so callers still release theirs.
void AddControl(RuntimeObjectHeader* window, RuntimeObjectHeader* control) {
  WindowAddControl(window, AsControlObject(control)->name, control);
}

// Only addresses are compared and the given view is never read, so a view that has already closed
// can be asked about.
bool IsOpenView(RuntimeViewWindow* view) {
  for (RuntimeViewWindow* open = FirstOpenView(); open; open = open->NextView()) {
    if (open == view) return true;
  }
  return false;
}

// Runs GTK until nothing is pending.
void Settle() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

class ViewWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    gSetup = WindowSetup();
    WindowTrace().clear();
  }
  // The setup is reset first, because a handler that still refuses would stop CloseAllWindows.
  // Pending GTK work then runs before the test's references to the window objects go.
  void TearDown() override {
    gSetup = WindowSetup();
    CloseAllWindows();
    Settle();
    for (RuntimeObjectHeader* window : windows) RuntimeUnlockObject(window);
  }

  // The first reference goes to the vector and is released in TearDown. A test that releases the
  // window itself must clear the vector.
  RuntimeObjectHeader* NewWindow(RuntimeClass* c = TestWindowClass()) {
    RuntimeObjectHeader* window = RuntimeNewObject(c);
    windows.push_back(window);
    return window;
  }

  std::vector<RuntimeObjectHeader*> windows;
};

TEST_F(ViewWindowTest, CreatingAWindowBuildsItsViewThenTheConstructorOpensItsControls) {
  gSetup.createControls = [](RuntimeObjectHeader* window) {
    RuntimeObjectHeader* button = NewControl("Button");
    AddControl(window, button);
    RuntimeUnlockObject(button);
  };
  RuntimeObjectHeader* window = NewWindow();
  RuntimeViewWindow* view = WindowView(window);
  ASSERT_NE(view, nullptr);
  // Creation alone fires no Open event. That waits for the constructor below.
  EXPECT_EQ(WindowTrace(),
            (std::vector<std::string>{"Layout", "CreateControls", "AddMenuHandlers self", "SetupBindings"}));
  EXPECT_STREQ(gtk_window_get_title(view->GetGtkWindow()), "Inspector");
  EXPECT_STREQ(gtk_widget_get_name(GTK_WIDGET(view->GetGtkWindow())), "RuntimeViewWindow");
  EXPECT_EQ(view->TemplateWindow(), window);
  EXPECT_EQ(FirstOpenView(), view);
  EXPECT_EQ(FrontWindowObject(), window);
  EXPECT_EQ(AsWindowObject(window)->initialControlsCreated, 1);
  EXPECT_EQ(AsWindowObject(window)->ownHandlers, 1);
  WindowTrace().clear();
  // The control opens before its window.
  WindowDefaultConstructor(window);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open Button", "Open window"}));
}

TEST_F(ViewWindowTest, AWindowCreatedHiddenStaysHiddenUntilShown) {
  gSetup.visible = false;
  RuntimeObjectHeader* window = NewWindow();
  RuntimeViewWindow* view = WindowView(window);
  ASSERT_NE(view, nullptr);
  // Neither this nor the events run after it may bring up a window that was designed hidden.
  ShowPendingWindows();
  Settle();
  EXPECT_FALSE(WindowVisibleGetter(window, 0));
  EXPECT_FALSE(GTK_WIDGET_VISIBLE(view->GetGtkWindow()));
  RuntimeShowWindow(window);
  EXPECT_TRUE(WindowVisibleGetter(window, 0));
  EXPECT_TRUE(GTK_WIDGET_VISIBLE(view->GetGtkWindow()));
  RuntimeHideWindow(window);
  EXPECT_FALSE(WindowVisibleGetter(window, 0));
  // Hiding changes the byte stored in the object as well as the widget.
  EXPECT_EQ(AsWindowObject(window)->visible, 0);
}

TEST_F(ViewWindowTest, ARefusedCloseKeepsTheWindowOpen) {
  gSetup.refuseClose = true;
  RuntimeObjectHeader* window = NewWindow();
  RuntimeViewWindow* view = WindowView(window);
  WindowTrace().clear();
  RuntimeCloseWindow(window);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"CancelClose"}));
  // The refused close leaves the same view in place, not a new one.
  EXPECT_EQ(WindowView(window), view);
  EXPECT_TRUE(IsOpenView(view));
  // The window manager's close button asks the same question.
  EXPECT_TRUE(view->CloseRequest());
  EXPECT_EQ(WindowView(window), view);
  // A refusal also stops the closing of all windows for a quit.
  EXPECT_FALSE(CloseEveryWindowForQuit());
  gSetup.refuseClose = false;
}

TEST_F(ViewWindowTest, ClosingFiresTheControlsCloseBeforeTheWindowsAndLetsGoOfTheView) {
  // The test keeps its reference to this control, while Field below is left to the window alone.
  // After the close the two can be told apart.
  RuntimeObjectHeader* kept = NewControl("Kept");
  gSetup.createControls = [kept](RuntimeObjectHeader* window) {
    AsControlObject(kept)->window = window;  // as the window's __New gives it
    AddControl(window, kept);
    RuntimeObjectHeader* field = NewControl("Field");
    AddControl(window, field);
    RuntimeUnlockObject(field);
  };
  RuntimeObjectHeader* window = NewWindow();
  RuntimeViewWindow* view = WindowView(window);
  // One reference is the test's, the other lasts while the window is open. Closing brings the
  // count back to 1.
  EXPECT_EQ(window->refCount, 2);
  WindowTrace().clear();
  RuntimeCloseWindow(window);
  // The controls close in the reverse of the order they were added: Kept was added first and
  // closes last.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"CancelClose", "Close Field", "Close Kept", "Close window"}));
  EXPECT_EQ(WindowView(window), nullptr);
  EXPECT_FALSE(IsOpenView(view));
  EXPECT_EQ(window->refCount, 1);
  // A control that someone still holds stays in the map until it goes.
  EXPECT_EQ(ControlMapKeys(window), (std::vector<std::string>{"Kept"}));
  // The count is the test's own reference, so the entry left in the map holds none.
  EXPECT_EQ(kept->refCount, 1);
  EXPECT_EQ(AsWindowObject(window)->menuHandlers, nullptr);
  // Its finalizer takes it out when it goes.
  RuntimeUnlockObject(kept);
  EXPECT_TRUE(ControlMapKeys(window).empty());
  // The window is released here, so TearDown must not release it again.
  windows.clear();
  RuntimeUnlockObject(window);
}

TEST_F(ViewWindowTest, TheWindowManagersCloseButtonClosesTheWindow) {
  RuntimeObjectHeader* window = NewWindow();
  WindowTrace().clear();
  // CloseRequest answers true here as it does for a refused close, so the result does not tell
  // whether the window closed. The trace and the view do.
  EXPECT_TRUE(WindowView(window)->CloseRequest());
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"CancelClose", "Close window"}));
  EXPECT_EQ(WindowView(window), nullptr);
  // A closed window is not asked again.
  RuntimeCloseWindow(window);
  // Still the two events from above. Another CancelClose would make it three.
  EXPECT_EQ(WindowTrace().size(), 2u);
}

TEST_F(ViewWindowTest, ClosingAllWindowsAsksEachAsTheApplicationQuits) {
  RuntimeObjectHeader* first = NewWindow();
  RuntimeObjectHeader* second = NewWindow();
  WindowTrace().clear();
  EXPECT_TRUE(CloseEveryWindowForQuit());
  // Each window is asked and closed before the next one is asked.
  EXPECT_EQ(WindowTrace(),
            (std::vector<std::string>{"CancelClose quitting", "Close window", "CancelClose quitting", "Close window"}));
  EXPECT_EQ(WindowView(first), nullptr);
  EXPECT_EQ(WindowView(second), nullptr);
  EXPECT_EQ(FirstOpenView(), nullptr);
}

TEST_F(ViewWindowTest, ClosingAllWindowsStopsAtARefusal) {
  NewWindow();
  gSetup.refuseClose = true;
  // The window refuses, so its view stays open. After the answer changes, the same call closes it.
  CloseAllWindows();
  EXPECT_NE(FirstOpenView(), nullptr);
  gSetup.refuseClose = false;
  CloseAllWindows();
  EXPECT_EQ(FirstOpenView(), nullptr);
}

// A GLib timeout callback. Returning FALSE removes the timer, so it runs once.
gboolean HideWindow(gpointer window) {
  RuntimeHideWindow(static_cast<RuntimeObjectHeader*>(window));
  return FALSE;
}

gboolean CloseWindow(gpointer window) {
  RuntimeCloseWindow(static_cast<RuntimeObjectHeader*>(window));
  return FALSE;
}

TEST_F(ViewWindowTest, ShowModalReturnsWhenTheWindowIsHiddenOrClosed) {
  RuntimeObjectHeader* window = NewWindow();
  // The timer has to be started first, because RuntimeShowModal does not return until the window
  // is hidden or closed.
  g_timeout_add(20, HideWindow, window);
  RuntimeShowModal(window);
  // Hiding ends the modal loop but keeps the view, so the same window can be shown modally again.
  // Closing it the second time takes the view away.
  EXPECT_NE(WindowView(window), nullptr);
  EXPECT_FALSE(WindowVisibleGetter(window, 0));
  g_timeout_add(20, CloseWindow, window);
  RuntimeShowModal(window);
  EXPECT_EQ(WindowView(window), nullptr);
}

TEST_F(ViewWindowTest, TheImplicitInstanceIsForgottenWhenItCloses) {
  OwnedString name(StringFromLiteral("ImplicitViewWindow"));
  // There is no window yet, but asking makes the next window of this class the implicit one.
  EXPECT_EQ(RuntimeGetImplicitWindow(name.s), nullptr);
  RuntimeObjectHeader* window = NewWindow(ImplicitWindowClass());
  RuntimeObjectHeader* found = RuntimeGetImplicitWindow(name.s);
  EXPECT_EQ(found, window);
  // The lookup gave the caller a reference of its own.
  RuntimeUnlockObject(found);
  RuntimeCloseWindow(window);
  // Closing dropped both the open window's reference and the implicit instance's.
  EXPECT_EQ(window->refCount, 1);
  EXPECT_EQ(RuntimeGetImplicitWindow(name.s), nullptr);
}

TEST_F(ViewWindowTest, TheTitleAndLimitsReachTheView) {
  RuntimeObjectHeader* window = NewWindow();
  RuntimeViewWindow* view = WindowView(window);
  OwnedString title(StringFromLiteral("Renamed"));
  windowTitleSetter(window, 0, title.s);
  EXPECT_STREQ(gtk_window_get_title(view->GetGtkWindow()), "Renamed");
  windowMinMaxWidthHeightSetter(window, kWindowMinWidth, 100);
  windowMinMaxWidthHeightSetter(window, kWindowMaxHeight, 500);
  // All limits start at zero, so 100 and 500 can only come from the view.
  WindowSizeLimits limits{};
  view->GetSizeLimits(&limits);
  EXPECT_EQ(limits.minWidth, 100);
  EXPECT_EQ(limits.maxHeight, 500);
  EXPECT_NE(WindowHandleGetter(window, 0), 0);
}

// The pointer moving over the window's content, as GDK reports it.
void MovePointerInto(GdkWindow* window, gint x, gint y) {
  GdkEvent* event = gdk_event_new(GDK_MOTION_NOTIFY);
  // gdk_event_free releases the event's window, so the event needs a reference of its own.
  event->motion.window = GDK_WINDOW(g_object_ref(window));
  gint left = 0;
  gint top = 0;
  // The event also carries root coordinates, which are the window's origin plus the point. With an
  // origin of 100, 50 the point 40, 40 becomes 140, 90.
  gdk_window_get_origin(window, &left, &top);
  event->motion.x = x;
  event->motion.y = y;
  event->motion.x_root = left + x;
  event->motion.y_root = top + y;
  event->motion.time = GDK_CURRENT_TIME;
  // GDK queues a copy, so the original is freed here.
  gdk_event_put(event);
  gdk_event_free(event);
}

TEST_F(ViewWindowTest, ACursorSetAmongTheDesignedValuesShowsOverTheWindow) {
  RuntimeObjectHeader* cursor = NewMouseCursorObject(MouseCursorFromCursorType(GDK_CROSSHAIR));
  gSetup.cursor = cursor;
  RuntimeObjectHeader* window = NewWindow();
  RuntimeViewWindow* view = WindowView(window);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->mMouseCursor, MouseCursorRecordOf(cursor));
  GtkWidget* widget = GTK_WIDGET(view->GetGtkWindow());
  // The motion event needs a GDK window that is on the screen, which may take some turns of the
  // main loop after creation.
  ASSERT_TRUE(RunMainLoopUntil([widget] { return widget->window && gdk_window_is_viewable(widget->window); }));
  // The point lies inside the 240 by 120 window that Layout asked for.
  MovePointerInto(widget->window, 40, 40);
  Settle();
  EXPECT_EQ(gdk_window_get_cursor(widget->window), MouseCursorRecordOf(cursor)->cursor);
  // The view points at the cursor's record, so the windows close before the test gives up its
  // reference to the cursor.
  CloseAllWindows();
  RuntimeUnlockObject(cursor);
}

}  // namespace
}  // namespace kq
