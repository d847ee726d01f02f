// Where an application's window shows on a desktop with a window manager: a
// window that its own Layout or Open handler moves stays at the place asked
// for, and one that asks for no place is placed by its Placement.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "PaneTestSupport.h"
#include "WindowClassTestSupport.h"
#include "support/OwnedString.h"
#include "support/SettleDisplay.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowServices.h"

namespace kq {
namespace {

using namespace test;

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 120;

// The handler that moves the window, and where to.
enum class MovedIn { kNowhere, kLayout, kOpen };
struct Asked {
  MovedIn handler = MovedIn::kNowhere;
  int32_t left = 0;
  int32_t top = 0;
};
Asked gAsked;

void MoveAsAsked(RuntimeObjectHeader* window, MovedIn handler) {
  if (gAsked.handler == handler) WindowMove(window, gAsked.left, gAsked.top, kWidth, kHeight);
}

void OnLayout(RuntimeObjectHeader* window) {
  OwnedString title(StringFromLiteral("Placed"));
  windowTitleSetter(window, 0, title.s);
  WindowMove(window, 0, 0, kWidth, kHeight);
  MoveAsAsked(window, MovedIn::kLayout);
  WindowVisibleSetter(window, 0, true);
}

void OnOpen(RuntimeObjectHeader* window) { MoveAsAsked(window, MovedIn::kOpen); }

RuntimeClass* PlacedWindowClass() {
  static RuntimeClass* const c = NewSubclass(WindowClassDefinition(), "PlacedWindow",
                                             {{kWindowLayout, reinterpret_cast<void*>(&OnLayout)},
                                              {kWindowOpen, reinterpret_cast<void*>(&OnOpen)}});
  return c;
}

class WindowPlacementUserTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    gAsked = Asked{};
  }
  void TearDown() override {
    if (window_) RuntimeCloseWindow(window_);
    SettleDisplay();
    if (window_) RuntimeUnlockObject(window_);
    window_ = nullptr;
  }

  void Open() {
    window_ = RuntimeNewObject(PlacedWindowClass());
    WindowDefaultConstructor(window_);
  }

  // The content's top left corner on the screen, as the X server has it once
  // the window shows there.
  std::string ShownAt() const {
    GdkWindow* shown = GTK_WIDGET(WindowView(window_)->GetGtkWindow())->window;
    if (!shown || !gdk_window_is_viewable(shown)) return "not shown";
    gint x = 0, y = 0;
    gdk_window_get_origin(shown, &x, &y);
    return std::to_string(x) + "," + std::to_string(y + WindowContentTop(WindowView(window_)));
  }
  std::string ApplicationPlace() const {
    return std::to_string(windowPosGetter(window_, kWindowLeft)) + "," +
           std::to_string(windowPosGetter(window_, kWindowTop));
  }

  RuntimeObjectHeader* window_ = nullptr;
};

TEST_F(WindowPlacementUserTest, AWindowMovedByItsOwnLayoutOrOpenStaysWhereItAsked) {
  struct Case {
    const char* handler;
    MovedIn movedIn;
  } const cases[] = {{"Layout", MovedIn::kLayout}, {"Open", MovedIn::kOpen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    gAsked = Asked{c.movedIn, 150, 170};
    Open();
    const std::string asked = "150,170";
    // The window manager may show the window before it takes it to its place.
    EXPECT_TRUE(RunMainLoopUntil([&] { return ShownAt() == asked; }, 60)) << ShownAt();
    SettleDisplay();
    EXPECT_EQ(ShownAt(), asked);
    EXPECT_EQ(ApplicationPlace(), asked);
    TearDown();
  }
}

// Placement 0 of a document window, with no other window to stagger it from:
// 10 pixels right and 50 down.
TEST_F(WindowPlacementUserTest, AWindowThatAsksForNoPlaceGoesWhereItsPlacementPutsIt) {
  Open();
  const std::string placed = "10,50";
  EXPECT_TRUE(RunMainLoopUntil([&] { return ShownAt() == placed; }, 60)) << ShownAt();
  SettleDisplay();
  EXPECT_EQ(ShownAt(), placed);
  EXPECT_EQ(ApplicationPlace(), placed);
}

}  // namespace
}  // namespace kq
