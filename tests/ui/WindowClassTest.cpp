// The Window and ContainerControl classes while no window is open: their
// definitions, the properties kept in the window object, the table of
// controls and the implicit windows. A ContainerControl that is not embedded
// never has a view, so it stands in wherever the maps are needed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WindowClassTestSupport.h"
#include "kernel/objects/FieldAccessors.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "support/RaisedExceptions.h"
#include "ui/ImplicitWindows.h"
#include "kernel/objects/ObjectClassDefinition.h"
#include "ui/PaneChildInterface.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClassContainer.h"

namespace kq {
namespace {

using namespace test;

// Counts the items linked through next. A null list has length 0.
template <typename Item>
int32_t Length(const Item* item) {
  int32_t n = 0;
  for (; item; item = item->next) ++n;
  return n;
}

// A window object of the Window class's layout without any of its hooks.
RuntimeObjectHeader* NewBareWindow(const char* className) {
  // The class has no rows of any kind, so making and destroying its instances calls no event
  // handlers. Each call makes a new class, even for a name used before.
  RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
  c->name = StringFromLiteral(className);
  // RuntimeNewObject allocates by this size, so the window accessors find all the fields they
  // expect.
  c->instanceSize = sizeof(WindowObject);
  // Lets the object release its title, backdrop and cursor when its last reference goes.
  c->finalizer = &RuntimeViewDestructor;
  return RuntimeNewObject(c);
}

// Expects the caller to hold the last reference, since the class is destroyed right after it.
void DestroyBareWindow(RuntimeObjectHeader* window) {
  // Read before the release, which may free the window.
  RuntimeClass* c = window->classPtr;
  RuntimeUnlockObject(window);
  RuntimeDestroyClass(c);
}

// What CreateControls should run. The hook is a plain function and cannot carry the code itself.
std::function<void(RuntimeObjectHeader*)> gCreateControls;

void OnCreateControls(RuntimeObjectHeader* window) {
  if (gCreateControls) gCreateControls(window);
}
// The class name stands in for the window, so the trace shows where its Open falls among those of
// the controls.
void OnOpen(RuntimeObjectHeader* window) { WindowTrace().push_back("Open " + TextOf(window->classPtr->name)); }

// Made once and shared by all tests. What differs between containers comes from gCreateControls.
RuntimeClass* ContainerClass() {
  static RuntimeClass* const c = NewSubclass(ContainerControlClassDefinition(), "TestContainer",
                                             {{kWindowCreateControls, reinterpret_cast<void*>(&OnCreateControls)},
                                              {kWindowOpen, reinterpret_cast<void*>(&OnOpen)}});
  return c;
}

// A container whose CreateControls runs the given code.
RuntimeObjectHeader* NewContainer(std::function<void(RuntimeObjectHeader*)> createControls) {
  // CreateControls runs inside RuntimeNewObject, so the code is set just before and cleared right
  // after. An empty function is allowed and adds no controls.
  gCreateControls = std::move(createControls);
  RuntimeObjectHeader* container = RuntimeNewObject(ContainerClass());
  gCreateControls = nullptr;
  return container;
}

// Uses up the caller's reference: the window takes its own and the one passed in is released. A
// test that wants to keep the control locks it first.
void AddControl(RuntimeObjectHeader* window, const char* name, RuntimeObjectHeader* control) {
  OwnedString text(StringFromLiteral(name));
  WindowAddControl(window, text.s, control);
  RuntimeUnlockObject(control);
}

class WindowClassTest : public testing::Test {
 protected:
  void SetUp() override { WindowTrace().clear(); }
};

TEST_F(WindowClassTest, WindowDefinitionHasItsMembersAndNumbersItsEvents) {
  ObjectDefinition* window = WindowClassDefinition();
  EXPECT_EQ(TextOf(window->className), "Window");
  EXPECT_EQ(window->super, ObjectClassDefinition());
  EXPECT_EQ(window->objectSize, 196u);
  EXPECT_EQ(Length(window->ivars), 45);
  EXPECT_EQ(Length(window->methods), 28);
  ASSERT_EQ(Length(window->hooks), 32);
  EXPECT_EQ(TextOf(window->hooks->name), "Layout");
  const ObjectHook* last = window->hooks;
  while (last->next) last = last->next;
  EXPECT_EQ(TextOf(last->name), "DragOver");
  // Events are numbered from 0 in the order of the hooks, so the last of the 32 is 31.
  EXPECT_EQ(last->eventNumber, 31);
  EXPECT_EQ(window->initializer.toc, reinterpret_cast<void*>(&RuntimeCreateWindow));
  EXPECT_EQ(window->finalizer.toc, reinterpret_cast<void*>(&RuntimeViewDestructor));
}

TEST_F(WindowClassTest, ContainerControlIsAWindowWithItsOwnMembers) {
  ObjectDefinition* container = ContainerControlClassDefinition();
  EXPECT_EQ(container->super, WindowClassDefinition());
  EXPECT_EQ(Length(container->ivars), 36);
  EXPECT_EQ(Length(container->methods), 12);
  // A container adds no events of its own, so the table of its subclass is as long as the
  // Window's.
  EXPECT_EQ(Length(container->hooks), 0);
  // A compiled subclass has the Window's 32 rows.
  EXPECT_EQ(ContainerClass()->events.count, 32u);
}

TEST_F(WindowClassTest, PlainPropertiesAreKeptInTheWindowObject) {
  // One property to test. Numbers, flags and colours all pass through int32_t so that a single
  // loop can handle them.
  struct Case {
    const char* name;
    std::function<void(RuntimeObjectHeader*, int32_t)> set;
    std::function<int32_t(RuntimeObjectHeader*)> get;
    // Must not be 0, which is what a new window answers before anything is set.
    int32_t value;
  };
  const std::vector<Case> cases = {
      {"Placement", [](auto w, int32_t v) { windowPlacementSetter(w, 0, v); },
       [](auto w) { return windowPlacementGetter(w, 0); }, 3},
      {"Frame", [](auto w, int32_t v) { windowFrameSetter(w, 0, v); }, [](auto w) { return windowFrameGetter(w, 0); },
       7},
      {"CloseBox", [](auto w, int32_t v) { windowCloseBoxSetter(w, 0, v); },
       [](auto w) { return int32_t{windowCloseBoxGetter(w, 0)}; }, 1},
      {"GrowIcon", [](auto w, int32_t v) { windowGrowIconSetter(w, 0, v); },
       [](auto w) { return int32_t{windowGrowIconGetter(w, 0)}; }, 1},
      {"ZoomIcon", [](auto w, int32_t v) { windowZoomIconSetter(w, 0, v); },
       [](auto w) { return int32_t{windowZoomIconGetter(w, 0)}; }, 1},
      {"HasBackColor", [](auto w, int32_t v) { windowHasBackColorSetter(w, 0, v); },
       [](auto w) { return int32_t{windowHasBackColorGetter(w, 0)}; }, 1},
      {"BackColor", [](auto w, int32_t v) { windowBackColorSetter(w, 0, static_cast<uint32_t>(v)); },
       [](auto w) { return static_cast<int32_t>(windowBackColorGetter(w, 0)); }, 0x123456},
      {"FullScreen", [](auto w, int32_t v) { windowFullScreenSetter(w, 0, v); },
       [](auto w) { return int32_t{windowFullScreenGetter(w, 0)}; }, 1},
      {"MenuBarVisible", [](auto w, int32_t v) { windowMenusVisibleSetter(w, 0, v); },
       [](auto w) { return int32_t{windowMenusVisibleGetter(w, 0)}; }, 1},
      {"LiveResize", [](auto w, int32_t v) { windowLiveResizeSetter(w, 0, v); },
       [](auto w) { return int32_t{windowLiveResizeGetter(w, 0)}; }, 1},
      {"Visible", [](auto w, int32_t v) { WindowVisibleSetter(w, 0, v); },
       [](auto w) { return int32_t{WindowVisibleGetter(w, 0)}; }, 1},
      {"MinWidth", [](auto w, int32_t v) { windowMinMaxWidthHeightSetter(w, kWindowMinWidth, v); },
       [](auto w) { return windowMinMaxWidthHeightGetter(w, kWindowMinWidth); }, 120},
      {"MaxHeight", [](auto w, int32_t v) { windowMinMaxWidthHeightSetter(w, kWindowMaxHeight, v); },
       [](auto w) { return windowMinMaxWidthHeightGetter(w, kWindowMaxHeight); }, 32000},
  };
  for (const Case& c : cases) {
    // Each case gets a new window, so a value left by an earlier setter cannot pass for this one.
    RuntimeObjectHeader* window = NewBareWindow("BareWindow");
    EXPECT_EQ(c.get(window), 0) << c.name;
    c.set(window, c.value);
    EXPECT_EQ(c.get(window), c.value) << c.name;
    DestroyBareWindow(window);
  }
  // None of the setters or getters may complain about a window that has no pane.
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST_F(WindowClassTest, VisibleWithoutAPaneIsTheStoredByte) {
  RuntimeObjectHeader* window = NewBareWindow("BareWindow");
  WindowVisibleSetter(window, 0, true);
  // Without a pane there is no widget to ask, so the setter and getter work on this byte alone.
  EXPECT_EQ(AsWindowObject(window)->visible, 1);
  EXPECT_TRUE(WindowVisibleGetter(window, 0));
  WindowVisibleSetter(window, 0, false);
  EXPECT_FALSE(WindowVisibleGetter(window, 0));
  DestroyBareWindow(window);
}

// Each accessor checks its own argument, and the wording of the condition differs between them, so
// the order of the list shows which call made which report.
TEST_F(WindowClassTest, NilWindowsAreReportedAndAnswerNothing) {
  WindowVisibleSetter(nullptr, 0, true);
  windowPosSetter(nullptr, kWindowLeft, 5);
  windowTitleSetter(nullptr, 0, nullptr);
  EXPECT_EQ(windowMinMaxWidthHeightGetter(nullptr, kWindowMinWidth), 0);
  EXPECT_EQ(WindowDockItemGetter(nullptr, 0), nullptr);
  std::vector<std::string> conditions;
  for (const AssertReport& report : Asserts().reports) conditions.push_back(report.condition);
  // The first three reports come from the setters and the last two from the getters.
  EXPECT_EQ(conditions, (std::vector<std::string>{"view", "view", "view", "window", "win"}));
  EXPECT_EQ(Asserts().reports[2].message, "Trying to set the window's title, but there was no window");
  EXPECT_EQ(Asserts().reports[0].sourcePath, "../Common/ClassLib/RuntimeWindow");
  // These two are called after the reports were compared, so only their answers are checked here.
  EXPECT_FALSE(WindowVisibleGetter(nullptr, 0));
  EXPECT_EQ(windowTitleGetter(nullptr, 0), nullptr);
}

TEST_F(WindowClassTest, PositionWithoutAPaneMovesOrSizesTheRectangle) {
  RuntimeObjectHeader* window = NewBareWindow("BareWindow");
  // Gives the rectangle 10, 20, 310, 220.
  WindowMove(window, 10, 20, 300, 200);
  // Setting the left or top edge moves the rectangle and keeps its size: right goes from 310 to
  // 350 and bottom from 220 to 260.
  windowPosSetter(window, kWindowLeft, 50);
  windowPosSetter(window, kWindowTop, 60);
  EXPECT_EQ(windowPosGetter(window, kWindowWidth), 300);
  EXPECT_EQ(windowPosGetter(window, kWindowHeight), 200);
  // Setting the width or height moves only the far edge: right becomes 50 + 320 = 370 and bottom
  // 60 + 240 = 300.
  windowPosSetter(window, kWindowWidth, 320);
  windowPosSetter(window, kWindowHeight, 240);
  const Rect& bounds = AsWindowObject(window)->bounds;
  EXPECT_EQ((std::vector<int>{bounds.left, bounds.top, bounds.right, bounds.bottom}),
            (std::vector<int>{50, 60, 370, 300}));
  // A full-screen window keeps its rectangle.
  windowFullScreenSetter(window, 0, true);
  // Both calls are ignored while the window is full screen, so left stays 50 and width 320.
  windowPosSetter(window, kWindowLeft, 0);
  WindowMove(window, 0, 0, 1, 1);
  EXPECT_EQ(windowPosGetter(window, kWindowLeft), 50);
  EXPECT_EQ(windowPosGetter(window, kWindowWidth), 320);
  DestroyBareWindow(window);
}

TEST_F(WindowClassTest, AContainerKeepsTheFirstSizeItIsGivenAsItsDesignedSize) {
  // The sizes are set in CreateControls, while the container is still being made.
  RuntimeObjectHeader* container = NewContainer([](RuntimeObjectHeader* self) {
    windowPosSetter(self, kWindowWidth, 150);
    windowPosSetter(self, kWindowWidth, 90);
  });
  WindowObject* self = AsWindowObject(container);
  // The first width, 150, is kept as the designed one. The second changes only the current width,
  // which reads 90 below.
  EXPECT_EQ(self->designWidth, 150);
  EXPECT_TRUE(self->designWidthGiven);
  // No height was set, and the flag tells that apart from a designed height of 0.
  EXPECT_FALSE(self->designHeightGiven);
  EXPECT_EQ(windowPosGetter(container, kWindowWidth), 90);
  EXPECT_EQ(self->pane, nullptr);
  RuntimeUnlockObject(container);
}

TEST_F(WindowClassTest, TitleBackdropAndCursorKeepOneReferenceEach) {
  RuntimeObjectHeader* window = NewBareWindow("BareWindow");
  // The setters only keep a reference, so any object can stand in for a picture or a cursor.
  RuntimeObjectHeader* picture = NewBareWindow("BarePicture");
  OwnedString title(StringFromLiteral("Inspector"));
  windowTitleSetter(window, 0, title.s);
  // The getter returns a reference that the caller must release, which OwnedString does.
  OwnedString read(windowTitleGetter(window, 0));
  EXPECT_EQ(TextOf(read.s), "Inspector");
  windowBackdropSetter(window, 0, picture);
  formMouseCursorSetter(window, 0, picture);
  // One reference is the test's, one the backdrop's and one the cursor's.
  EXPECT_EQ(picture->refCount, 3);
  RuntimeObjectHeader* backdrop = windowBackdropGetter(window, 0);
  EXPECT_EQ(backdrop, picture);
  RuntimeUnlockObject(backdrop);
  // Setting nil releases the old backdrop, which leaves the test and the cursor.
  windowBackdropSetter(window, 0, nullptr);
  EXPECT_EQ(picture->refCount, 2);
  DestroyBareWindow(window);
  // The window's finalizer released the cursor.
  EXPECT_EQ(picture->refCount, 1);
  DestroyBareWindow(picture);
}

TEST_F(WindowClassTest, ControlsAreKeptByNameAndArrayMembersByNameAndIndex) {
  // Not a control but some other object that a window can hold. It is counted among the objects
  // and not among the controls.
  RuntimeObjectHeader* timer = NewBareWindow("BareTimer");
  RuntimeObjectHeader* container = NewContainer([timer](RuntimeObjectHeader* self) {
    AddControl(self, "PushButton1", NewControl("PushButton1", 0));
    AddControl(self, "PushButton1", NewControl("PushButton1", 2));
    AddControl(self, "Label1", NewControl(""));
    // AddControl uses up one reference, so this one is added for it and the test keeps its own.
    RuntimeLockObject(timer);
    AddControl(self, "Timer1", timer);
  });
  // A member of a control array is kept under its name, a $ and its index; the others under the
  // plain name. The keys stand in the order of adding.
  EXPECT_EQ(ControlMapKeys(container),
            (std::vector<std::string>{"PushButton1$0", "PushButton1$2", "Label1", "Timer1"}));
  // All four objects are counted here, while the control count below leaves out the timer.
  EXPECT_EQ(WindowGetObjectCount(container), 4);
  EXPECT_EQ(windowControlCountGetter(container, 0), 3);
  // A control without a Name takes the one it was added under.
  RuntimeObjectHeader* label = windowControl(container, 2);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(TextOf(AsControlObject(label)->name), "Label1");
  // One reference is the container's and one came from windowControl.
  EXPECT_EQ(label->refCount, 2);
  RuntimeUnlockObject(label);
  EXPECT_EQ(timer->refCount, 2);
  RuntimeUnlockObject(container);
  EXPECT_EQ(timer->refCount, 1);
  DestroyBareWindow(timer);
}

// With one control, 0 is the only valid index. One past the end and a negative index each raise
// and answer nil.
TEST_F(WindowClassTest, ControlIndexPastTheControlsRaisesOutOfBounds) {
  RecordRaises raises;
  RuntimeObjectHeader* container =
      NewContainer([](RuntimeObjectHeader* self) { AddControl(self, "Label1", NewControl("Label1")); });
  EXPECT_EQ(windowControl(container, 1), nullptr);
  EXPECT_EQ(windowControl(container, -1), nullptr);
  const std::vector<RaisedException> raised = RecordRaises::Take();
  ASSERT_EQ(raised.size(), 2u);
  EXPECT_EQ(raised[0].className, "OutOfBoundsException");
  // The plain lookups also answer null for an index outside the map.
  EXPECT_EQ(WindowGetObject(container, 1), nullptr);
  EXPECT_EQ(WindowGetObjectName(container, -1), nullptr);
  RuntimeUnlockObject(container);
}

TEST_F(WindowClassTest, AMemberAddedAtRunTimeTakesTheFirstFreeIndex) {
  // Members added while the container is being made keep the index they ask for, even when that
  // leaves a gap at 1.
  RuntimeObjectHeader* container = NewContainer([](RuntimeObjectHeader* self) {
    AddControl(self, "PushButton1", NewControl("PushButton1", 0));
    AddControl(self, "PushButton1", NewControl("PushButton1", 2));
  });
  // Asks for index 0, which is taken.
  RuntimeObjectHeader* added = NewControl("PushButton1", 0);
  OwnedString name(StringFromLiteral("PushButton1"));
  WindowAddControl(container, name.s, added);
  // The first free index is 1, and the control itself is told its new index.
  EXPECT_EQ(AsControlObject(added)->index, 1);
  RuntimeObjectHeader* next = NewControl("PushButton1", 0);
  WindowAddControl(container, name.s, next);
  // With 0, 1 and 2 taken, the next member gets 3. New members go to the end of the map, whatever
  // their index.
  EXPECT_EQ(ControlMapKeys(container),
            (std::vector<std::string>{"PushButton1$0", "PushButton1$2", "PushButton1$1", "PushButton1$3"}));
  // WindowAddControl was called directly here, so the test still has its own references to
  // release.
  RuntimeUnlockObject(added);
  RuntimeUnlockObject(next);
  RuntimeUnlockObject(container);
}

TEST_F(WindowClassTest, KeysIgnoreCaseAndAnObjectAddedUnderATakenKeyTakesItFromTheOld) {
  RuntimeObjectHeader* first = NewControl("Field");
  RuntimeObjectHeader* second = NewControl("FIELD");
  RuntimeObjectHeader* container = NewContainer([first, second](RuntimeObjectHeader* self) {
    // Locked because AddControl uses up a reference and the test looks at the control afterwards.
    RuntimeLockObject(first);
    AddControl(self, "Field", first);
    RuntimeLockObject(second);
    AddControl(self, "FIELD", second);
  });
  // The newcomer stands where the name stood; the old one stays held at the end.
  EXPECT_EQ(ControlMapKeys(container), (std::vector<std::string>{"Field", "FIELD#1"}));
  // The control added last answers at the old position. The lookup also added a reference, which
  // is released next.
  EXPECT_EQ(WindowGetObject(container, 0), second);
  RuntimeUnlockObject(second);
  // The displaced control still counts.
  EXPECT_EQ(windowControlCountGetter(container, 0), 2);
  // One reference is the test's, the other shows that the container still holds the displaced
  // control.
  EXPECT_EQ(first->refCount, 2);
  // The number after # belongs only to the key. It does not make the control a member of an array.
  EXPECT_EQ(AsControlObject(first)->index, kControlNotInArray);
  RuntimeUnlockObject(container);
  EXPECT_EQ(first->refCount, 1);
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
}

// Compiled code that keeps its controls in properties may name two of them alike.
TEST_F(WindowClassTest, AControlWhoseNameIsTakenLaterStillLeavesItsWindowWhenTheWindowGoes) {
  RuntimeObjectHeader* kept = nullptr;
  RuntimeObjectHeader* container = NewContainer([&kept](RuntimeObjectHeader* self) {
    // Pass one puts the first control under Field. Pass two gives Field to the second and moves
    // the first to Field#1. Pass three gives Field to the third and moves the second to Field#2.
    for (int i = 0; i < 3; ++i) {
      RuntimeObjectHeader* made = WindowAllocateObject(self, TracedControlClass());
      // Only the first control is kept, with a reference of its own, because it loses its name to
      // the next one and must outlive the container.
      if (!kept) RuntimeLockObject(kept = made);
      AddControl(self, "Field", made);
    }
  });
  EXPECT_EQ(ControlMapKeys(container), (std::vector<std::string>{"Field", "Field#1", "Field#2"}));
  EXPECT_EQ(kept->refCount, 2);
  RuntimeUnlockObject(container);
  // The window is cleared although the control no longer stands under its own name, so the map
  // cannot be searched by name alone for this.
  EXPECT_EQ(AsControlObject(kept)->window, nullptr);
  EXPECT_EQ(kept->refCount, 1);
  RuntimeUnlockObject(kept);  // its finalizer must not reach the window
}

TEST_F(WindowClassTest, AnObjectAddedAgainUnderItsKeyStaysOnce) {
  RuntimeObjectHeader* field = NewControl("Field");
  RuntimeObjectHeader* container = NewContainer([field](RuntimeObjectHeader* self) {
    OwnedString name(StringFromLiteral("Field"));
    WindowAddControl(self, name.s, field);
    // The same object under the same key neither moves itself to Field#1 nor gains another
    // reference: the count is the test's one and the container's one.
    WindowAddControl(self, name.s, field);
  });
  EXPECT_EQ(ControlMapKeys(container), (std::vector<std::string>{"Field"}));
  EXPECT_EQ(field->refCount, 2);
  RuntimeUnlockObject(container);
  EXPECT_EQ(field->refCount, 1);
  RuntimeUnlockObject(field);
}

// The constructor leaves a container unopened, which is why the trace is still empty after it.
// WindowOpenControls then opens the controls in the order they were added and the container last.
TEST_F(WindowClassTest, ControlsOpenBeforeTheirWindowInMapOrder) {
  RuntimeObjectHeader* container = NewContainer([](RuntimeObjectHeader* self) {
    AddControl(self, "Button", NewControl("Button"));
    AddControl(self, "Field", NewControl("Field"));
  });
  WindowDefaultConstructor(container);  // a container opens when it is embedded
  EXPECT_TRUE(WindowTrace().empty());
  WindowOpenControls(container);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Open Button", "Open Field", "Open TestContainer"}));
  RuntimeUnlockObject(container);
}

TEST_F(WindowClassTest, DestroyingAWindowLeavesItsControlsWithoutWindow) {
  RuntimeObjectHeader* button = NewControl("Button");
  RuntimeObjectHeader* container = NewContainer([button](RuntimeObjectHeader* self) {
    RuntimeLockObject(button);
    AddControl(self, "Button", button);
  });
  // Belongs to the container without being in its map. It goes first, while the container still
  // exists.
  RuntimeObjectHeader* made = WindowAllocateObject(container, TracedControlClass());
  EXPECT_EQ(AsControlObject(made)->window, container);
  RuntimeUnlockObject(made);
  // NewControl gave this one no window, so it is set by hand. WindowAllocateObject did that for
  // the control above.
  AsControlObject(button)->window = container;
  RuntimeUnlockObject(container);
  // The button outlives the container, so a pointer left here would lead to freed memory.
  EXPECT_EQ(AsControlObject(button)->window, nullptr);
  EXPECT_EQ(button->refCount, 1);
  RuntimeUnlockObject(button);
}

TEST_F(WindowClassTest, MenuHandlersAreKeptByItemName) {
  RuntimeObjectHeader* container = NewContainer(nullptr);
  OwnedString name(StringFromLiteral("FileSave"));
  // Only its address matters, as a value to recognise in the map.
  int handler = 0;
  WindowAddMenuHandler(container, name.s, &handler);
  // A nil handler for a name already in the map leaves the existing handler in place.
  WindowAddMenuHandler(container, name.s, nullptr);
  void* found = nullptr;
  // Spelled in lower case, because item names are found whatever their case.
  OwnedString other(StringFromLiteral("filesave"));
  EXPECT_TRUE(AsWindowObject(container)->menuHandlers->Lookup(other.s, &found));
  EXPECT_EQ(found, &handler);
  // A nil name and a nil window are each reported, in this order.
  WindowAddMenuHandler(container, nullptr, &handler);
  WindowAddMenuHandler(nullptr, name.s, &handler);
  ASSERT_EQ(Asserts().reports.size(), 2u);
  EXPECT_EQ(Asserts().reports[0].condition, "name");
  EXPECT_EQ(Asserts().reports[1].condition, "self");
  RuntimeUnlockObject(container);
}

// A compiled class implementing _PaneChild records what the window tells it.
struct PaneChildObject {
  // The header comes first, so a pointer to the object is also a pointer to its header and the
  // casts below work.
  RuntimeObjectHeader header;
  RuntimeObjectHeader* window;
  // Set to a value other than kControlNotInArray, it makes the object ask for a place in an array.
  int32_t index;
};

void PaneChildSetWindow(RuntimeObjectHeader* object, RuntimeObjectHeader* window) {
  reinterpret_cast<PaneChildObject*>(object)->window = window;
}
void PaneChildSetIndex(RuntimeObjectHeader* object, int32_t index) {
  reinterpret_cast<PaneChildObject*>(object)->index = index;
}
int32_t PaneChildIndex(RuntimeObjectHeader* object) { return reinterpret_cast<PaneChildObject*>(object)->index; }

// Builds by hand what a compiled class would bring: three methods found by name and one interface.
// The functions go in as untyped pointers, so their parameters must match what the interface's
// callers pass.
RuntimeClass* PaneChildClass() {
  static RuntimeClass* const c = [] {
    RuntimeClass* made = RuntimeNewClass(nullptr, 3, 1, 0, 0, 0, 0);
    made->name = StringFromLiteral("TestPaneChild");
    // Makes room for the window and index fields behind the header.
    made->instanceSize = sizeof(PaneChildObject);
    const std::pair<const char*, void*> methods[] = {{"_SetWindow", reinterpret_cast<void*>(&PaneChildSetWindow)},
                                                     {"_SetIndex", reinterpret_cast<void*>(&PaneChildSetIndex)},
                                                     {"_Index", reinterpret_cast<void*>(&PaneChildIndex)}};
    for (uint32_t i = 0; i < 3; ++i) {
      made->methods.items[i].name = StringFromLiteral(methods[i].first);
      made->methods.items[i].function = methods[i].second;
    }
    // Names _PaneChild as the one interface of the class, which is how the window knows that it
    // may call the three methods.
    RuntimeClassInterfaces(made)[0] = {ObjectDefinitionConvert(PaneChildClassDefinition()), 0, nullptr};
    return made;
  }();
  return c;
}

TEST_F(WindowClassTest, PaneChildrenLearnTheirWindowAndIndexThroughTheirInterface) {
  RuntimeObjectHeader* container = NewContainer(nullptr);
  RuntimeObjectHeader* child = WindowAllocateObject(container, PaneChildClass());
  auto* record = reinterpret_cast<PaneChildObject*>(child);
  // WindowAllocateObject has already called _SetWindow and _SetIndex, before the child is added to
  // the map.
  EXPECT_EQ(record->window, container);
  EXPECT_EQ(record->index, kControlNotInArray);
  AddControl(container, "Helper", child);
  EXPECT_EQ(ControlMapKeys(container), (std::vector<std::string>{"Helper"}));
  // A member of an array added at run time takes the first free index.
  RuntimeObjectHeader* member = RuntimeNewObject(PaneChildClass());
  // The 4 marks it as an array member but is not kept. No Helper with an index exists yet, so it
  // gets 0, and the plain Helper entry does not count as taking one.
  reinterpret_cast<PaneChildObject*>(member)->index = 4;
  AddControl(container, "Helper", member);
  EXPECT_EQ(ControlMapKeys(container), (std::vector<std::string>{"Helper", "Helper$0"}));
  EXPECT_EQ(reinterpret_cast<PaneChildObject*>(member)->window, container);
  // Both stand in the map, but neither is a control.
  EXPECT_EQ(windowControlCountGetter(container, 0), 0);
  RuntimeUnlockObject(container);
}

TEST_F(WindowClassTest, TheImplicitWindowIsTheFirstOfItsClassAfterItsNameWasAskedFor) {
  RuntimeObjectHeader* early = NewBareWindow("InspectorWindow");
  // Registering a window before its name was asked for leaves no trace: the lookup below still
  // answers nil.
  ImplicitWindowRegister(early);  // nobody asked yet
  // In lower case, to show that class names match whatever their case.
  OwnedString name(StringFromLiteral("inspectorwindow"));
  EXPECT_EQ(RuntimeGetImplicitWindow(name.s), nullptr);
  // The two windows have separate classes that share a name, so the match goes by the name and not
  // by the class.
  RuntimeObjectHeader* first = NewBareWindow("InspectorWindow");
  RuntimeObjectHeader* second = NewBareWindow("InspectorWindow");
  ImplicitWindowRegister(first);
  ImplicitWindowRegister(second);
  RuntimeObjectHeader* found = RuntimeGetImplicitWindow(name.s);
  EXPECT_EQ(found, first);
  // One reference is the test's, one is kept for the implicit window and one came with found.
  EXPECT_EQ(first->refCount, 3);
  RuntimeUnlockObject(found);
  // The second window never became the implicit one, so forgetting it must leave the first alone.
  ImplicitWindowForget(second);
  ImplicitWindowForget(first);
  // After found was released the count was 2, and forgetting the window dropped the reference kept
  // for it.
  EXPECT_EQ(first->refCount, 1);
  // Forgotten, the name waits for the next window again.
  EXPECT_EQ(RuntimeGetImplicitWindow(name.s), nullptr);
  for (RuntimeObjectHeader* window : {early, first, second}) DestroyBareWindow(window);
}

TEST_F(WindowClassTest, EmbeddingChecksItsArgumentsAndStopsWithoutAnEmbeddedControl) {
  RecordRaises raises;
  RuntimeObjectHeader* container = NewContainer(nullptr);
  // A control that no window holds, so there is nothing to embed into.
  RuntimeObjectHeader* orphan = NewControl("Orphan");
  // Of these four calls two end in an exception and two in a report. Each list below keeps the
  // order in which its entries arose.
  EmbedWithin(nullptr, container, 0, 0, -1, -1);
  EmbedWithin(container, nullptr, 0, 0, -1, -1);
  EmbedWithinControl(container, orphan, 0, 0, -1, -1);
  EmbedWithinPanel(container, orphan, 1, 0, 0, -1, -1);
  std::vector<std::string> raised;
  for (const RaisedException& e : RecordRaises::Take()) raised.push_back(e.className);
  EXPECT_EQ(raised, (std::vector<std::string>{"NilObjectException", "InvalidParentException"}));
  ASSERT_EQ(Asserts().reports.size(), 2u);
  EXPECT_EQ(Asserts().reports[0].condition, "templateWindow");
  EXPECT_EQ(Asserts().reports[1].condition, "templateWindow and templateWindow->mEmbeddedWindowControl");
  EXPECT_EQ(Asserts().reports[1].sourcePath, "../Common/CommonRunView");
  // After all four calls the container still belongs to no window.
  EXPECT_EQ(AsWindowObject(container)->containingWindow, nullptr);
  EXPECT_EQ(eWindowControlGetter(container, 0), nullptr);
  // The offset names the field to read from the control that embeds the container. Without such a
  // control the answer is false.
  EXPECT_FALSE(eWindowBoolPassThroughGetter(container, offsetof(ControlObject, lockLeft)));
  RuntimeUnlockObject(orphan);
  RuntimeUnlockObject(container);
}

}  // namespace
}  // namespace kq
