// The window pane: the list of open windows, geometry hints, placement and
// the routing of key presses.
#include <gdk/gdkkeysyms.h>

#include "PaneTestSupport.h"
#include "support/AssertRecorder.h"
#include "ui/GTKHelpersKeys.h"
#include "ui/KeyState.h"
#include "ui/WindowCallbacksGTK.h"
#include "ui/WindowGeometry.h"

namespace kq::test {
namespace {

using WindowPane = GtkPaneTest;

TEST_F(WindowPane, NewWindowsJoinTheListAtTheFrontAndLeaveItWhenDeleted) {
  Window* older = NewTestWindow();
  Window* newer = NewTestWindow();
  EXPECT_EQ(FrontWindow(), newer);
  EXPECT_EQ(WindowListLast(), older);
  EXPECT_EQ(FrontWindowOtherThan(newer), nullptr);
  newer->Close();
  EXPECT_EQ(FrontWindow(), older);
  EXPECT_EQ(WindowListCount(), 1u);
}

// Creation puts each new window at the front, so making c, b, a in turn gives the starting order
// a, b, c.
TEST_F(WindowPane, WindowListUpdateMovesWindowsByOperation) {
  Window* c = NewTestWindow();
  Window* b = NewTestWindow();
  Window* a = NewTestWindow();
  const auto order = [] {
    std::vector<Window*> windows;
    for (uint32_t i = 0; i < WindowListCount(); ++i) windows.push_back(WindowListAt(i));
    return windows;
  };
  struct Case {
    Window* window;
    int32_t operation;
    std::vector<Window*> expected;
  };
  // The cases share one list, so each starts from the order the one before it left and they can't
  // be rearranged. For example, b sent to the back turns b, a, c into a, c, b. The unknown
  // operation 99 must change nothing, and an added window goes to the front.
  const Case cases[] = {
      {a, kWindowListForward, {a, b, c}},   // already first
      {b, kWindowListForward, {b, a, c}},   {c, kWindowListBackward, {b, a, c}},  // already last
      {b, kWindowListToBack, {a, c, b}},    {b, kWindowListToFront, {b, a, c}},
      {a, 99, {b, a, c}},                   {a, kWindowListRemove, {b, c}},
      {a, kWindowListAdd, {a, b, c}},
  };
  for (const Case& c : cases) {
    WindowListUpdate(c.window, c.operation);
    EXPECT_EQ(order(), c.expected) << "operation " << c.operation;
  }
  // Three windows are listed again, so index 3 is one past the end and gives null.
  EXPECT_EQ(WindowListAt(3), nullptr);
}

// Passed through the walk's untyped argument: collects the windows visited and says which one to
// close on the way and where to stop.
struct ForEachState {
  std::vector<Window*> seen;
  Window* toClose = nullptr;
  Window* stopAt = nullptr;
};

bool RecordWindow(Window* window, void* argument) {
  auto* state = static_cast<ForEachState*>(argument);
  state->seen.push_back(window);
  // Clearing toClose makes the close happen once, on the first window visited, and not again on
  // later ones.
  if (state->toClose) {
    state->toClose->Close();
    state->toClose = nullptr;
  }
  // Returning false ends the walk, and WindowListForEach then returns false as well.
  return window != state->stopAt;
}

TEST_F(WindowPane, ForEachWalksASnapshotAndSkipsWindowsClosedMeanwhile) {
  Window* c = NewTestWindow();
  Window* b = NewTestWindow();
  Window* a = NewTestWindow();
  ForEachState state;
  // The visit to a closes b before its turn, so the walk must pass over b and still reach c.
  state.toClose = b;
  EXPECT_TRUE(WindowListForEach(RecordWindow, &state));
  EXPECT_EQ(state.seen, (std::vector<Window*>{a, c}));
  state = ForEachState{};
  state.stopAt = a;
  EXPECT_FALSE(WindowListForEach(RecordWindow, &state));
  EXPECT_EQ(state.seen, std::vector<Window*>{a});
}

TEST_F(WindowPane, LosingTheFocusForgetsTheKeysHeldDown) {
  Window* window = NewTestWindow();
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // Key presses are recorded by hardware keycode, which depends on the keyboard, so the keymap is
  // asked for Escape's. The array it returns belongs to the caller and is released with g_free.
  // The state is then queried by the classic code for the same key, 53.
  ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(nullptr, GDK_Escape, &keys, &count));
  KeyStateRecordPress(static_cast<uint16_t>(keys[0].keycode));
  g_free(keys);
  ASSERT_TRUE(KeyStateClassicKeyIsDown(53));
  WindowFocusOutCallback(nullptr, nullptr, window);
  EXPECT_FALSE(KeyStateClassicKeyIsDown(53));
}

// WindowIsVisible answers for the requested state, which can run ahead of the GTK widget: between
// WindowShow and ShowPendingWindows the first is true while the widget is still hidden.
TEST_F(WindowPane, HiddenWindowsGoToTheBackAndArePendingUntilShown) {
  Window* back = NewTestWindow();
  Window* front = NewTestWindow();
  WindowHide(front);
  EXPECT_EQ(FrontWindow(), back);
  EXPECT_FALSE(WindowIsVisible(front));
  WindowShow(front);  // only marked: the next pass shows it
  EXPECT_TRUE(WindowIsVisible(front));
  EXPECT_FALSE(GTK_WIDGET_VISIBLE(GTK_WIDGET(front->GetGtkWindow())));
  ShowPendingWindows();
  EXPECT_TRUE(GTK_WIDGET_VISIBLE(GTK_WIDGET(front->GetGtkWindow())));
}

TEST_F(WindowPane, ShowingAWindowRecordsItsFirstFocusablePane) {
  Window* window = NewTestWindow();
  // The label comes first but can't take the focus, so the field after it must be chosen.
  new TracedSubPane(window, "label", MakeRect(0, 0, 50, 20));
  auto* field = new FocusablePane(window, "field", MakeRect(0, 30, 50, 50));
  ShowPendingWindows();
  EXPECT_EQ(window->mFocusPane, field);
  EXPECT_EQ(window->mWidth, 300);
}

TEST_F(WindowPane, TheWindowTreeHoldsTheMenuAreaAboveTheContent) {
  Window* window = NewTestWindow();
  EXPECT_EQ(WindowContentTop(window), 0);
  GtkWidget* bar = gtk_menu_bar_new();
  gtk_widget_set_size_request(bar, -1, 24);
  gtk_box_pack_start(GTK_BOX(window->GetTopVBox()), bar, FALSE, TRUE, 0);
  // GTK gives a hidden widget no room in its box, so the bar must be shown before its 24 pixels
  // count towards the content's top.
  gtk_widget_show(bar);
  EXPECT_EQ(WindowContentTop(window), 24);
  EXPECT_EQ(window->GetWidget(), GTK_WIDGET(window->GetContentFixed()));
}

TEST_F(WindowPane, SizeLimitsBecomeGeometryHints) {
  struct Case {
    WindowSizeLimits limits;
    bool resizable;
    GdkWindowHints mask;
    gint minWidth, minHeight, maxWidth, maxHeight;
  };
  // The limits run minimum height, minimum width, maximum height, maximum width, while the
  // expected values put width first. The content is 300 by 150 with 20 above it, which is added to
  // heights: a minimum height of 100 becomes 120. An unlimited direction gets 32000 if the other
  // has a maximum. A fixed-size window has both limits at 300 by 170. In the last case the maximum
  // width of 100 is below the minimum of 400, and the minimum wins.
  const Case cases[] = {
      {{100, 200, kNoMaximumSize, kNoMaximumSize}, true, GDK_HINT_MIN_SIZE, 200, 120, 0, 20},
      {{100, 200, 500, kNoMaximumSize}, true, GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE), 200, 120,
       32000, 520},
      {{100, 200, 500, 600}, false, GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE), 300, 170, 300, 170},
      // A record that sets nothing: a minimum of 0, not the content's, and no maximum.
      {{0, 0, 0, 0}, true, GDK_HINT_MIN_SIZE, 0, 20, 0, 20},
      // A maximum left 0 is none, in its own direction only.
      {{0, 64, 0, 0}, true, GDK_HINT_MIN_SIZE, 64, 20, 0, 20},
      {{0, 0, 300, 0}, true, GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE), 0, 20, 32000, 320},
      {{50, 400, 0, 100}, true, GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE), 400, 70, 400, 32020},
  };
  for (const Case& c : cases) {
    GdkGeometry hints;
    // The hints start uninitialized, so all four sizes must be written, even the maximums that the
    // mask leaves out.
    EXPECT_EQ(WindowGeometryFromLimits(c.limits, c.resizable, 300, 150, 20, &hints), c.mask);
    EXPECT_EQ(hints.min_width, c.minWidth);
    EXPECT_EQ(hints.min_height, c.minHeight);
    EXPECT_EQ(hints.max_width, c.maxWidth);
    EXPECT_EQ(hints.max_height, c.maxHeight);
  }
}

TEST_F(WindowPane, ConstrainingKeepsTheRectangleInsideTheArea) {
  const Rect area = MakeRect(0, 0, 1000, 800);
  struct Case {
    Rect rect;
    int32_t kind;
    Rect expected;
  };
  // The usable area is inset by 2, and kinds 0 and 1 keep the top at 25 or lower. Kind 0 moves
  // without resizing: -50 to 150 becomes 2 to 202, and an oversized rectangle keeps its left and
  // top inside and overhangs on the right and bottom. Kind 1 cuts off that overhang. Kinds 2 and 3
  // trim the offending edge and leave the others where they are.
  const Case cases[] = {
      {MakeRect(-50, 100, 150, 300), 0, MakeRect(2, 100, 202, 300)},
      {MakeRect(900, 700, 1100, 900), 0, MakeRect(798, 598, 998, 798)},
      {MakeRect(100, 10, 300, 210), 0, MakeRect(100, 25, 300, 225)},
      {MakeRect(-100, 0, 1200, 900), 0, MakeRect(2, 25, 1302, 925)},
      {MakeRect(-100, 0, 1200, 900), 1, MakeRect(2, 25, 998, 798)},
      {MakeRect(100, 700, 300, 900), 2, MakeRect(100, 700, 300, 798)},
      {MakeRect(100, -10, 300, 200), 3, MakeRect(100, 2, 300, 200)},
  };
  for (const Case& c : cases) {
    Rect rect = c.rect;
    ConstrainToArea(&rect, c.kind, area);
    EXPECT_TRUE(EqualRect(&rect, &c.expected))
        << "kind " << c.kind << ": " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
  }
}

TEST_F(WindowPane, PlacementFollowsTheReferenceWindowOrTheScreen) {
  SimpleVector<ScreenArea> screens;
  screens.Append(ScreenArea{MakeRect(0, 0, 1200, 900), MakeRect(0, 0, 1200, 900)});
  const Rect reference = MakeRect(100, 100, 500, 400);
  const Rect nearEdge = MakeRect(800, 600, 1190, 890);
  struct Case {
    int32_t placement;
    const Rect* reference;
    Rect expected;
  };
  // The rectangle is 200 by 100 on a 1200 by 900 screen. Placement 1 centres it across the
  // reference, 100 + (400 - 200) / 2 = 200, and without one gives the same as 2: centred across,
  // with a third of the free height above, 800 / 3 = 266. Placement 5 uses half, 400. Placement 4
  // steps 20 right and down from the reference, but starts over at 10, 50 when the reference is
  // near the edge, although the shifted rectangle itself would still fit.
  const Case cases[] = {
      {0, nullptr, MakeRect(4, 100, 204, 200)},
      {1, &reference, MakeRect(200, 130, 400, 230)},
      {1, nullptr, MakeRect(500, 266, 700, 366)},
      {2, nullptr, MakeRect(500, 266, 700, 366)},
      {5, nullptr, MakeRect(500, 400, 700, 500)},
      {4, &reference, MakeRect(120, 120, 320, 220)},
      {4, &nearEdge, MakeRect(10, 50, 210, 150)},
  };
  for (const Case& c : cases) {
    Rect rect = MakeRect(0, 0, 200, 100);
    PlaceInScreens(&rect, c.placement, c.reference, screens);
    EXPECT_TRUE(EqualRect(&rect, &c.expected))
        << "placement " << c.placement << ": " << rect.left << "," << rect.top << "," << rect.right << ","
        << rect.bottom;
  }
}

TEST_F(WindowPane, TheBestScreenHoldsMostOfTheRectangleOrIsNearest) {
  SimpleVector<ScreenArea> screens;
  screens.Append(ScreenArea{MakeRect(0, 0, 1000, 800), MakeRect(0, 0, 1000, 800)});
  screens.Append(ScreenArea{MakeRect(1000, 0, 2000, 800), MakeRect(1000, 0, 2000, 800)});
  // 100 of the 300 pixels of width lie on the first screen and 200 on the second, so the second
  // wins.
  EXPECT_EQ(BestScreenIndex(screens, MakeRect(900, 0, 1200, 100)), 1u);
  EXPECT_EQ(BestScreenIndex(screens, MakeRect(2100, 0, 2200, 100)), 1u);
  EXPECT_EQ(BestScreenIndex(screens, MakeRect(-300, 0, -200, 100)), 0u);
  // An empty list also gives 0, so the result is a valid index only when there are screens.
  EXPECT_EQ(BestScreenIndex(SimpleVector<ScreenArea>(), MakeRect(0, 0, 1, 1)), 0u);
}

TEST_F(WindowPane, PlacingWithoutARectangleIsReported) {
  WindowPlaceOnScreen(nullptr, 0, 0);
  // Stops the test here if nothing was reported, since the next line reads the first report.
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "rBounds");
}

GdkEventKey KeyPress(guint keyval, guint state = 0) {
  GdkEventKey event = {};
  event.type = GDK_KEY_PRESS;
  event.keyval = keyval;
  event.state = state;
  return event;
}

// Records each key it is offered, then claims it or passes it on according to handles, so a test
// can follow both routes.
class KeyPane : public FocusablePane {
 public:
  using FocusablePane::FocusablePane;
  bool KeyDownCode(uint32_t code, int32_t, uint16_t modifiers) override {
    PaneTrace().push_back("key " + std::to_string(code) + " " + std::to_string(modifiers));
    return handles;
  }
  bool handles = false;
};

TEST_F(WindowPane, KeyPressesReachTheFocusPaneThenTheWindowsRouting) {
  Window* window = NewTestWindow();
  // Set by hand, so the test doesn't depend on a window manager activating the window.
  window->mActive = 1;
  auto* field = new KeyPane(window, "field", MakeRect(0, 0, 50, 20));
  auto* button = new FocusablePane(window, "button", MakeRect(0, 30, 50, 50));
  SetFocusPane(field);
  GdkEventKey shift = KeyPress(GDK_Shift_L);
  EXPECT_FALSE(WindowKeyPressCallback(nullptr, &shift, window));  // modifier keys go on to GTK
  field->handles = true;
  GdkEventKey handled = KeyPress('a', GDK_SHIFT_MASK);
  EXPECT_TRUE(WindowKeyPressCallback(nullptr, &handled, window));
  field->handles = false;
  GdkEventKey typed = KeyPress('b');
  EXPECT_FALSE(WindowKeyPressCallback(nullptr, &typed, window));  // GTK edits the field
  GdkEventKey enter = KeyPress(GDK_Return);
  EXPECT_FALSE(WindowKeyPressCallback(nullptr, &enter, window));  // no default button: the field's
  // The same Enter press now pushes the button, but only after the field has been offered it and
  // declined.
  button->isDefault = true;
  EXPECT_TRUE(WindowKeyPressCallback(nullptr, &enter, window));
  GdkEventKey tab = KeyPress(GDK_Tab);
  // The field declines Tab as well, so the window uses it to move the focus to the next pane and
  // reports it handled.
  EXPECT_TRUE(WindowKeyPressCallback(nullptr, &tab, window));
  EXPECT_EQ(GetFocusPane(), button);
  // Shift alone leaves no entry, as it never reaches the pane. Shift held with a key arrives as
  // modifier 512, and Return and Tab arrive as the character codes 13 and 9 rather than as GDK key
  // values.
  EXPECT_EQ(PaneTrace(), (std::vector<std::string>{"key 97 512", "key 98 0", "key 13 0", "key 13 0", "push button",
                                                   "key 9 0"}));
}

}  // namespace
}  // namespace kq::test
