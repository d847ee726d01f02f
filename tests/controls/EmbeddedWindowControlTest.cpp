// A ContainerControl shown inside a window through its EmbeddedWindowControl:
// its controls get panes in the host's coordinates, the control's events
// reach the container's handlers, and closing either side lets every object go.
#include <algorithm>

#include "ControlsTestSupport.h"
#include "controls/EmbeddedWindowControl.h"
#include "graphics/GraphicsObject.h"
#include "support/AssertRecorder.h"
#include "ui/ContainerEmbedding.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowClassContainer.h"
#include "ui/WindowObject.h"

namespace kq::test {
namespace {

// The container's own control, made by its CreateControls.
RuntimeObjectHeader* gInner = nullptr;

// Gives the container its designed size of 100 by 60, which EmbedWithin uses when it is passed -1
// for width and height.
void ContainerLayout(RuntimeObjectHeader* container) {
  WindowMove(container, 0, 0, 100, 60);
  WindowVisibleSetter(container, 0, true);
}
// Runs while RuntimeNewObject makes the container, so gInner is already set when that call
// returns. The next container overwrites it, so it has to be picked up before then.
void ContainerCreateControls(RuntimeObjectHeader* container) {
  gInner = NewTestControl("Inner", MakeRect(5, 5, 25, 15));
  AsControlObject(gInner)->window = container;
  WindowAddControl(container, AsControlObject(gInner)->name, gInner);
  RuntimeUnlockObject(gInner);  // the map holds it
}
void ContainerOpen(RuntimeObjectHeader*) { WindowTrace().push_back("Open container"); }
void ContainerClose(RuntimeObjectHeader*) { WindowTrace().push_back("Close container"); }
// Fills x 40 to 59 and y 30 to 39 in blue, in the container's own coordinates.
void ContainerPaint(RuntimeObjectHeader*, RuntimeObjectHeader* g) {
  graphicsForeColorSetter(g, 0, 0x0000FF);
  RuntimeGraphicsFillRect(g, 40, 30, 20, 10);
}
// Records the point as it arrives, so a test can tell container coordinates from host coordinates.
int32_t ContainerMouseDown(RuntimeObjectHeader*, int32_t x, int32_t y) {
  WindowTrace().push_back("MouseDown container " + std::to_string(x) + "," + std::to_string(y));
  return 0;
}
// The result 1 must come back as true from ewcKeyDown.
int32_t ContainerKeyDown(RuntimeObjectHeader*, TULOstring key) {
  WindowTrace().push_back("KeyDown container " + TextOf(key));
  return 1;
}

RuntimeClass* ContainerClass() {
  static RuntimeClass* const c =
      NewSubclass(ContainerControlClassDefinition(), "TestPanel",
                  {{kWindowLayout, reinterpret_cast<void*>(&ContainerLayout)},
                   {kWindowCreateControls, reinterpret_cast<void*>(&ContainerCreateControls)},
                   {kWindowOpen, reinterpret_cast<void*>(&ContainerOpen)},
                   {kWindowClose, reinterpret_cast<void*>(&ContainerClose)},
                   {kWindowPaint, reinterpret_cast<void*>(&ContainerPaint)},
                   {kWindowMouseDown, reinterpret_cast<void*>(&ContainerMouseDown)},
                   {kWindowKeyDown, reinterpret_cast<void*>(&ContainerKeyDown)}});
  return c;
}

// In the order left, top, right, bottom. For a pane inside a container these are coordinates of
// the host window.
std::vector<int16_t> BoundsOf(SubPane* pane) {
  return {pane->mBounds.left, pane->mBounds.top, pane->mBounds.right, pane->mBounds.bottom};
}

// Holds one reference to the container and one to its inner control, so both can still be examined
// after their windows have closed and their counts show whether everything else let go.
class EmbeddedWindowControlTest : public StandardControlTest {
 protected:
  void SetUp() override {
    StandardControlTest::SetUp();
    // Supplies the class of the control that each container gets, so it has to come before a test
    // makes its first container.
    EmbeddedWindowControlInstall(&EmbeddedWindowControlClassDefinition);
  }
  void TearDown() override {
    // The host closes first and gives up its references; only then does the test drop its own.
    StandardControlTest::TearDown();
    RuntimeUnlockObject(container_);
    if (inner_) {
      // With the container gone, the test's reference must be the last one. A higher count means
      // that a map or a pane still holds the control.
      EXPECT_EQ(inner_->refCount, 1);
      RuntimeUnlockObject(inner_);
    }
  }

  // A new container; the test keeps its inner control too.
  RuntimeObjectHeader* NewContainer() {
    // Making the object runs ContainerCreateControls, which leaves the new control in gInner.
    container_ = RuntimeNewObject(ContainerClass());
    inner_ = gInner;
    // The container's map holds the only other reference, so without this one the control would go
    // away with the container.
    RuntimeLockObject(inner_);
    gInner = nullptr;
    return container_;
  }

  // Lends the pointer without adding a reference. It is null once the container or its host has
  // closed.
  RuntimeObjectHeader* Embedded() const { return AsWindowObject(container_)->embeddedControl; }

  RuntimeObjectHeader* container_ = nullptr;
  RuntimeObjectHeader* inner_ = nullptr;
};

TEST(EmbeddedWindowControlClass, IsACanvasOfItsOwnSizeWithItsHooks) {
  ObjectDefinition* definition = EmbeddedWindowControlClassDefinition();
  EXPECT_EQ(TextOf(definition->className), "EmbeddedWindowControl");
  EXPECT_EQ(definition->super, CanvasClassDefinition());
  EXPECT_EQ(definition->objectSize, 148u);
  int32_t hooks = 0;
  for (const ObjectHookInstance* hook = definition->hookInstances; hook; hook = hook->next) ++hooks;
  EXPECT_EQ(hooks, 15);
}

TEST_F(EmbeddedWindowControlTest, EachContainerHasAnEnabledControlThatHoldsIt) {
  NewContainer();
  RuntimeObjectHeader* embedded = Embedded();
  ASSERT_NE(embedded, nullptr);
  EXPECT_EQ(EmbeddedTemplateWindow(embedded), container_);
  EXPECT_TRUE(AsControlObject(embedded)->enabled);
  EXPECT_TRUE(AsControlObject(embedded)->autoDeactivate);
  // One reference is the test's and the other belongs to the embedded control, which holds its
  // container. Releasing the test's reference alone would therefore not free the container.
  EXPECT_EQ(container_->refCount, 2);
  // The getter returns a reference of the caller's own, which has to be released.
  RuntimeObjectHeader* control = eWindowControlGetter(container_, 0);
  EXPECT_EQ(control, embedded);
  RuntimeUnlockObject(control);
  // Never shown, the container is let go by closing it.
  RuntimeCloseWindow(container_);
}

TEST_F(EmbeddedWindowControlTest, EmbeddingPlacesTheContainerAndItsControlsInTheHost) {
  NewContainer();
  OpenShown();
  WindowTrace().clear();
  // With -1 for both sizes the designed 100 by 60 applies, so the control spans 10 to 110 across
  // and 20 to 80 down.
  EmbedWithin(container_, window_, 10, 20, -1, -1);
  RuntimeObjectHeader* embedded = Embedded();
  ASSERT_NE(AsControlObject(embedded)->pane, nullptr);
  EXPECT_EQ(BoundsOf(AsControlObject(embedded)->pane), (std::vector<int16_t>{10, 20, 110, 80}));
  ASSERT_NE(AsControlObject(inner_)->pane, nullptr);
  // Inner was laid out at 5, 5, 25, 15 in the container. Moved by the container's position of 10,
  // 20 it lies at 15, 25, 35, 35.
  EXPECT_EQ(BoundsOf(AsControlObject(inner_)->pane), (std::vector<int16_t>{15, 25, 35, 35}));
  EXPECT_TRUE(AsControlObject(embedded)->pane->HasChild(AsControlObject(inner_)->pane, false));
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open Inner", "Open container"}));
  RuntimeObjectHeader* host = eWindowContainingWindowGettter(container_, 0);
  EXPECT_EQ(host, window_);
  RuntimeUnlockObject(host);
  // The host counts the embedded control only; Inner stays in the container's own map.
  EXPECT_EQ(windowControlCountGetter(window_, 0), 1);
  // AcceptFocus is off: the container keeps its own menu handlers and is
  // collected with its host.
  SimpleVector<RuntimeObjectHeader*> windows;
  CollectEmbeddedWindows(window_, windows);
  ASSERT_EQ(windows.Count(), 2u);
  EXPECT_EQ(windows[1], container_);
}

TEST_F(EmbeddedWindowControlTest, AnExplicitSizeOverridesTheDesignedOne) {
  NewContainer();
  OpenShown();
  EmbedWithin(container_, window_, 0, 0, 50, 30);
  const ControlObject* embedded = AsControlObject(Embedded());
  EXPECT_EQ(embedded->right - embedded->left, 50);
  EXPECT_EQ(embedded->bottom - embedded->top, 30);
}

TEST_F(EmbeddedWindowControlTest, AContainerInTheHostsMapIsEmbeddedWhenTheHostOpens) {
  NewContainer();
  // This reference is for controls_, which the fixture lets go of separately from container_.
  RuntimeLockObject(container_);
  controls_.push_back(container_);
  // EmbedWithin is never called here: opening the host embeds the container it finds among its
  // controls. The container lies at 0, 0, so Inner's bounds stay as designed.
  OpenWindow();
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open Inner", "Open container", "Open window"}));
  ASSERT_NE(AsControlObject(inner_)->pane, nullptr);
  EXPECT_EQ(BoundsOf(AsControlObject(inner_)->pane), (std::vector<int16_t>{5, 5, 25, 15}));
}

TEST_F(EmbeddedWindowControlTest, PaintAndClicksReachTheContainersHandlers) {
  NewContainer();
  OpenShown();
  EmbedWithin(container_, window_, 10, 20, -1, -1);
  RuntimeObjectHeader* embedded = Embedded();
  // Painting happens in the main loop, so the test waits for the colour. The point 45, 35 is
  // inside the filled area, and 39, 35 is one pixel left of its edge.
  ASSERT_TRUE(RunMainLoopUntil([&] { return ScreenPixel(embedded, 45, 35) == 0x0000FF; }));
  EXPECT_NE(ScreenPixel(embedded, 39, 35), 0x0000FFu);
  WindowTrace().clear();
  // This point is clear of Inner, which ends at 25, 15, so the container gets the click. It must
  // report 70,8 and not the host's 80,28.
  Click(embedded, 70, 8);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"MouseDown container 70,8"}));
  TULOstring key = StringFromLiteral("a");
  EXPECT_TRUE(ewcKeyDown(embedded, key));
  StringRelease(key);
}

TEST_F(EmbeddedWindowControlTest, ClosingTheHostClosesTheContainersControlsAndLetsGo) {
  NewContainer();
  OpenShown();
  EmbedWithin(container_, window_, 10, 20, -1, -1);
  WindowTrace().clear();
  RuntimeCloseWindow(window_);
  // The window's controls close before those of the windows embedded in it.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Close container", "Close Inner", "Close window"}));
  EXPECT_EQ(AsWindowObject(container_)->embeddedControl, nullptr);
  // The host and the embedded control have let go, which leaves the test's reference.
  EXPECT_EQ(container_->refCount, 1);
}

// The host keeps each container's control under the container's class name.
TEST_F(EmbeddedWindowControlTest, TwoContainersOfOneClassBothCloseWithTheirHost) {
  RuntimeObjectHeader* other = RuntimeNewObject(ContainerClass());
  // Picked up before NewContainer runs, since that makes a second inner control and then clears
  // gInner.
  RuntimeObjectHeader* otherInner = gInner;
  RuntimeLockObject(otherInner);
  NewContainer();
  OpenShown();
  EmbedWithin(other, window_, 0, 0, -1, -1);
  // The first container is 60 high, so a top of 80 keeps the two apart.
  EmbedWithin(container_, window_, 0, 80, -1, -1);
  // Both controls come under the same class name, and neither may replace the other in the host's
  // map.
  EXPECT_EQ(windowControlCountGetter(window_, 0), 2);
  WindowTrace().clear();
  RuntimeCloseWindow(window_);
  const std::vector<std::string>& trace = WindowTrace();
  // Only the number of closings is checked, as the order of the two containers doesn't matter
  // here.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Close container"), 2);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Close Inner"), 2);
  for (RuntimeObjectHeader* container : {other, container_}) {
    EXPECT_EQ(AsWindowObject(container)->embeddedControl, nullptr);
    EXPECT_EQ(AsWindowObject(container)->containingWindow, nullptr);
    EXPECT_EQ(container->refCount, 1);
  }
  EXPECT_EQ(AsControlObject(otherInner)->pane, nullptr);
  // The container's map still holds otherInner, so the container has to go before the count can
  // fall to 1.
  RuntimeUnlockObject(other);
  EXPECT_EQ(otherInner->refCount, 1);
  RuntimeUnlockObject(otherInner);
}

TEST_F(EmbeddedWindowControlTest, ClosingTheContainerTakesItOutOfTheOpenHost) {
  NewContainer();
  OpenShown();
  EmbedWithin(container_, window_, 10, 20, -1, -1);
  WindowTrace().clear();
  // Closed from its own side, the container closes Inner before itself. The host stays open and
  // loses the embedded control from its map.
  RuntimeCloseWindow(container_);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Close Inner", "Close container"}));
  EXPECT_EQ(AsControlObject(inner_)->pane, nullptr);
  EXPECT_EQ(windowControlCountGetter(window_, 0), 0);
  EXPECT_EQ(container_->refCount, 1);
}

TEST_F(EmbeddedWindowControlTest, EmbeddingIntoAContainerThatIsNotShownIsRefused) {
  NewContainer();
  // The second NewContainer overwrites both members, so the first pair is put aside and released
  // by hand at the end.
  RuntimeObjectHeader* outer = container_;
  RuntimeObjectHeader* outerInner = inner_;
  NewContainer();
  // The outer container has never been shown and has no native window to embed into. The call
  // reports one assertion and leaves the inner container unattached, still waiting to be embedded.
  EmbedWithin(container_, outer, 0, 0, -1, -1);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "trueWindow->m_wnd");
  EXPECT_EQ(AsWindowObject(container_)->containingWindow, nullptr);
  EXPECT_TRUE(ContainerAwaitsEmbedding(container_));
  // Each container and its embedded control hold on to each other until the container is closed,
  // so both are closed even though neither was shown.
  RuntimeCloseWindow(outer);
  RuntimeUnlockObject(outer);
  RuntimeUnlockObject(outerInner);
  RuntimeCloseWindow(container_);
}

TEST_F(EmbeddedWindowControlTest, ThePassThroughsReachTheEmbeddedControl) {
  NewContainer();
  OpenShown();
  EmbedWithin(container_, window_, 10, 20, -1, -1);
  RuntimeObjectHeader* embedded = Embedded();
  // The setter must reach the live pane as well as the value that the getter reads back.
  eWindowEnabledSetter(container_, 0, false);
  EXPECT_FALSE(eWindowEnabledGetter(container_, 0));
  EXPECT_FALSE(AsControlObject(embedded)->pane->mEnabled);
  eWindowTabStopSetter(container_, 0, true);
  EXPECT_TRUE(eWindowTabStopGetter(container_, 0));
  eWindowTabIndexSetter(container_, 0, 3);
  EXPECT_EQ(eWindowTabIndexGetter(container_, 0), 3);
  // The tab panel index is also handed on to the controls inside the container, so Inner gets 2 as
  // well.
  eWindowTabPanelIndexSetter(container_, 0, 2);
  EXPECT_EQ(AsControlObject(embedded)->tabPanelIndex, 2);
  EXPECT_EQ(AsControlObject(inner_)->tabPanelIndex, 2);
  eWindowBoolPassThroughSetter(container_, kEmbeddedAcceptFocusOffset, true);
  EXPECT_TRUE(AsCanvas(embedded)->acceptFocus);
  EXPECT_EQ(AsCanvas(embedded)->backdrop, nullptr);
  EXPECT_EQ(eWindowParentGetter(container_, 0), nullptr);
  // Without an embedded control every one of them is silent.
  RuntimeCloseWindow(container_);
  // Closing has removed the embedded control, so the setter has nothing to act on, and the getters
  // give false and 0 although true and 3 were set before.
  eWindowEnabledSetter(container_, 0, true);
  EXPECT_FALSE(eWindowTabStopGetter(container_, 0));
  EXPECT_EQ(eWindowTabIndexGetter(container_, 0), 0);
}

}  // namespace
}  // namespace kq::test
