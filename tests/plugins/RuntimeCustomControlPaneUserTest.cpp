// The pane of a plug-in control in an open window: the plug-in's callbacks
// draw it, hear the mouse, keys and idle time, decide on the focus, and may
// close the window from inside a callback without the pane going first.
#include <algorithm>
#include <string>
#include <vector>

#include "../controls/ControlsTestSupport.h"
#include "controls/Canvas.h"
#include "controls/GroupBox.h"
#include "controls/Panels.h"
#include "database/DataControl.h"
#include "graphics/GraphicsObject.h"
#include "graphics/Picture.h"
#include "plugins/PluginControlAccessors.h"
#include "plugins/PluginControlRegistry.h"
#include "plugins/PluginEnvironment.h"
#include "ui/ControlAccessors.h"
#include "ui/Menu.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuItemClass.h"
#include "ui/MenuItemObject.h"
#include "ui/PaneSlots.h"
#include "ui/WindowServices.h"

namespace kq::test {
namespace {

constexpr uint32_t kKnobColour = 0x3366CC;

std::vector<std::string>& Calls() { return WindowTrace(); }
std::string NameOf(void* control) { return ControlName(static_cast<RuntimeObjectHeader*>(control)); }
int CountOf(const std::string& call) { return static_cast<int>(std::count(Calls().begin(), Calls().end(), call)); }

void Draw(void* control, void* graphics) {
  auto* g = static_cast<RuntimeObjectHeader*>(graphics);
  graphicsForeColorSetter(g, 0, kKnobColour);
  Rect bounds{};
  GetControlBounds(static_cast<RuntimeObjectHeader*>(control), &bounds);
  RuntimeGraphicsFillRect(g, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
}
bool MouseDown(void* control, int32_t x, int32_t y, int32_t) {
  Calls().push_back("down " + NameOf(control) + " " + std::to_string(x) + "," + std::to_string(y));
  return true;
}
bool KeyDown(void* control, int32_t character, int32_t, int32_t) {
  Calls().push_back("key " + NameOf(control) + " " + std::to_string(character));
  return true;
}
void Opened(void* control) { Calls().push_back("open " + NameOf(control)); }
void Closed(void* control) { Calls().push_back("close " + NameOf(control)); }
void Idled(void* control) { Calls().push_back("idle " + NameOf(control)); }
bool TakesFocus(void*) { return true; }

RuntimeObjectHeader* gWindowToClose = nullptr;
bool MouseDownClosing(void* control, int32_t, int32_t, int32_t) {
  Calls().push_back("down " + NameOf(control));
  RuntimeCloseWindow(gWindowToClose);
  return true;
}
void IdleClosing(void* control) {
  Idled(control);
  RuntimeCloseWindow(gWindowToClose);
}
// Yields to the run-time's tasks, as a plug-in waiting for something does,
// then closes its window.
int gIdleDepth = 0;
void IdleYieldingClosing(void* control) {
  Idled(control);
  if (++gIdleDepth < 3) TULOYieldToKQ();
  RuntimeCloseWindow(gWindowToClose);
  --gIdleDepth;
}
void OpenClosingItself(void* control) {
  Opened(control);
  ControlClose(static_cast<RuntimeObjectHeader*>(control));
}
void StateClosingItself(void* control, int32_t) { ControlClose(static_cast<RuntimeObjectHeader*>(control)); }

// Once armed, each of the pair closes the other when it hears that its own
// pane is disabled.
RuntimeObjectHeader* gPair[2] = {};
void StateClosingPartner(void* control, int32_t) {
  for (int i = 0; i < 2; ++i) {
    if (!gPair[i] || gPair[i] != control || AsControlObject(gPair[i])->pane->mEnabled) continue;
    RuntimeObjectHeader* partner = gPair[1 - i];
    gPair[0] = gPair[1] = nullptr;
    ControlClose(partner);
    return;
  }
}

// Once armed, closes its control, or the window, the first time it hears of
// a change of its bounds.
constexpr int32_t kBoundsChanged = 8;
bool gCloseOnBounds = false;
bool gCloseWindowOnBounds = false;
void StateClosingOnBounds(void* control, int32_t change) {
  if (change != kBoundsChanged || !gCloseOnBounds) return;
  gCloseOnBounds = false;
  Calls().push_back("bounds " + NameOf(control));
  if (gCloseWindowOnBounds) {
    RuntimeCloseWindow(gWindowToClose);
  } else {
    ControlClose(static_cast<RuntimeObjectHeader*>(control));
  }
}

// Record each call; once armed, the first closes its control, or the window.
bool gCloseOnDraw = false;
bool gCloseWindowOnDraw = false;
void CloseWhenArmed(void* control) {
  if (!gCloseOnDraw) return;
  gCloseOnDraw = false;
  if (gCloseWindowOnDraw) {
    RuntimeCloseWindow(gWindowToClose);
  } else {
    ControlClose(static_cast<RuntimeObjectHeader*>(control));
  }
}
void RecordedDraw(void* control, void* graphics) {
  Calls().push_back("draw " + NameOf(control));
  Draw(control, graphics);
  CloseWhenArmed(control);
}
void RecordedDrawInto(void* control, void* graphics) {
  Calls().push_back("drawInto " + NameOf(control));
  Draw(control, graphics);
  CloseWhenArmed(control);
}

// Once armed, records each change of its pane's Enabled or Visible, and
// closes the window at the first.
constexpr int32_t kEnabledChanged = 2;
constexpr int32_t kVisibleChanged = 4;
bool gWatchState = false;
bool gCloseWindowOnState = false;
void StateClosingWindow(void* control, int32_t change) {
  if ((change != kEnabledChanged && change != kVisibleChanged) || !gWatchState) return;
  Calls().push_back("state " + NameOf(control));
  if (!gCloseWindowOnState) return;
  gCloseWindowOnState = false;
  RuntimeCloseWindow(gWindowToClose);
}

// Closes its window, or its control, and answers as armed; it still speaks of
// its control afterwards, as a plug-in tidying up does.
bool gMenuClosesWindow = false;
bool gMenuAnswer = true;
bool MenuActionClosing(void* control, void*) {
  Calls().push_back("menu " + NameOf(control));
  if (gMenuClosesWindow) {
    RuntimeCloseWindow(gWindowToClose);
  } else {
    ControlClose(static_cast<RuntimeObjectHeader*>(control));
  }
  Calls().push_back("menu returns " + NameOf(control));
  return gMenuAnswer;
}

// Once armed with "lost" or "got", closes the window when its control loses
// or takes the focus, and records its return.
std::string gCloseWindowOnFocus;
void FocusClosingWindow(void* control, const char* what) {
  if (gCloseWindowOnFocus != what) return;
  gCloseWindowOnFocus.clear();
  Calls().push_back(std::string(what) + " " + NameOf(control));
  RuntimeCloseWindow(gWindowToClose);
  Calls().push_back(std::string(what) + " returns " + NameOf(control));
}
void LostFocusClosingWindow(void* control) { FocusClosingWindow(control, "lost"); }
void GotFocusClosingWindow(void* control) { FocusClosingWindow(control, "got"); }

// Once armed, closes the window from its draw entry, and records its return.
bool gCloseWindowOnExpose = false;
void DrawClosingWindow(void* control, void* graphics) {
  Draw(control, graphics);
  if (!gCloseWindowOnExpose) return;
  gCloseWindowOnExpose = false;
  RuntimeCloseWindow(AsControlObject(static_cast<RuntimeObjectHeader*>(control))->window);
  Calls().push_back("draw returns " + NameOf(control));
}

void* HandleClosingItself(void* control) {
  Calls().push_back("handle " + NameOf(control));
  ControlClose(static_cast<RuntimeObjectHeader*>(control));
  return nullptr;
}

PluginControlBehaviour Behaviour() {
  PluginControlBehaviour behaviour{};
  behaviour.draw = &Draw;
  behaviour.mouseDown = &MouseDown;
  behaviour.keyDown = &KeyDown;
  behaviour.open = &Opened;
  behaviour.close = &Closed;
  behaviour.idle = &Idled;
  behaviour.acceptsFocus = &TakesFocus;
  return behaviour;
}

PluginControlBehaviour gFull = Behaviour();
PluginControlBehaviour gDrawOnly = [] {
  PluginControlBehaviour behaviour{};
  behaviour.draw = &Draw;
  return behaviour;
}();
// The full behaviour with its idle entry the one given.
PluginControlBehaviour WithIdle(void (*idle)(void*)) {
  PluginControlBehaviour behaviour = Behaviour();
  behaviour.idle = idle;
  return behaviour;
}
// The full behaviour without idle time, with one callback that closes.
template <typename Change>
PluginControlBehaviour WithoutIdle(Change change) {
  PluginControlBehaviour behaviour = WithIdle(nullptr);
  change(behaviour);
  return behaviour;
}

PluginControlBehaviour gClosingClick = WithoutIdle([](auto& b) { b.mouseDown = &MouseDownClosing; });
PluginControlBehaviour gClosingIdle = WithIdle(&IdleClosing);
PluginControlBehaviour gYieldingIdle = WithIdle(&IdleYieldingClosing);
PluginControlBehaviour gClosingOpen = WithoutIdle([](auto& b) { b.open = &OpenClosingItself; });
PluginControlBehaviour gClosingState = WithoutIdle([](auto& b) { b.stateChanged = &StateClosingItself; });
PluginControlBehaviour gClosingPartner = WithoutIdle([](auto& b) { b.stateChanged = &StateClosingPartner; });
PluginControlBehaviour gRecordedDraw = WithoutIdle([](auto& b) { b.draw = &RecordedDraw; });
PluginControlBehaviour gRecordedDrawInto = WithoutIdle([](auto& b) {
  b.draw = &RecordedDraw;
  b.drawInto = &RecordedDrawInto;
});
PluginControlBehaviour gClosingHandle = WithoutIdle([](auto& b) { b.nativeHandle = &HandleClosingItself; });
PluginControlBehaviour gClosingOnBounds = WithoutIdle([](auto& b) { b.stateChanged = &StateClosingOnBounds; });
PluginControlBehaviour gClosingMenuAction = WithoutIdle([](auto& b) { b.menuItemAction = &MenuActionClosing; });
PluginControlBehaviour gClosingOnFocus = WithoutIdle([](auto& b) {
  b.lostFocus = &LostFocusClosingWindow;
  b.gotFocus = &GotFocusClosingWindow;
});
PluginControlBehaviour gClosingWindowOnDraw = WithoutIdle([](auto& b) { b.draw = &DrawClosingWindow; });
PluginControlBehaviour gClosingWindowOnState = WithoutIdle([](auto& b) { b.stateChanged = &StateClosingWindow; });

// The run-time class of a control registered once per name.
RuntimeClass* KnobClass(const char* name, uint32_t version, uint32_t flags, PluginControlBehaviour* behaviour) {
  auto* record = new PluginControlDefinition{};
  record->version = version;
  record->name = name;
  record->flags = flags;
  record->behaviour = behaviour;
  PluginRegisterControl(record);
  OwnedString key(MakeString(name));
  return RuntimeLookupClass(key.s);
}

class CustomControlPaneTest : public StandardControlTest {
 protected:
  RuntimeObjectHeader* Knob(RuntimeClass* c, const char* name, int16_t top = 20) {
    return Add(c, name, MakeRect(20, top, 80, static_cast<int16_t>(top + 40)));
  }
  static SubPane* PaneOf(RuntimeObjectHeader* control) { return AsControlObject(control)->pane; }

  // A knob whose idle entry closes the window, shown until the window has
  // taken its pane: the entry was called once, the plug-in told of the
  // closing once.
  void ExpectIdleClosesTheWindowOnce(RuntimeClass* c) {
    RuntimeObjectHeader* knob = Knob(c, "Knob");
    OpenWindow();
    gWindowToClose = window_;
    ASSERT_TRUE(RunMainLoopUntil([&] { return PaneOf(knob) == nullptr; }));
    EXPECT_EQ(CountOf("idle Knob"), 1);
    EXPECT_EQ(CountOf("close Knob"), 1);
  }

  // The knob named "Knob" has lost its pane and its plug-in heard of the
  // closing once; the window closed only where the case closes it.
  static void ExpectKnobClosedOnce(RuntimeObjectHeader* knob, bool windowClosed) {
    EXPECT_EQ(PaneOf(knob), nullptr);
    EXPECT_EQ(CountOf("close Knob"), 1);
    EXPECT_EQ(CountOf("Close window"), windowClosed ? 1 : 0);
  }
};

TEST_F(CustomControlPaneTest, DrawsAndHearsClicksKeysAndIdleTime) {
  static RuntimeClass* const c = KnobClass("KqUserKnob", 8, 0, &gFull);
  RuntimeObjectHeader* knob = Knob(c, "Knob");
  OpenShown();
  ASSERT_TRUE(RunMainLoopUntil([&] { return ScreenPixel(knob, 30, 20) == kKnobColour; }));
  EXPECT_EQ(CountOf("open Knob"), 1);
  Click(knob, 5, 6);
  ASSERT_TRUE(RunMainLoopUntil([] { return CountOf("down Knob 5,6") == 1; }));
  TULOSetControlFocus(knob, true);
  ASSERT_TRUE(TULOGetControlFocus(knob));
  Key("a");
  ASSERT_TRUE(RunMainLoopUntil([] { return CountOf("key Knob 97") == 1; }));
  ASSERT_TRUE(RunMainLoopUntil([] { return CountOf("idle Knob") >= 3; }));
}

TEST_F(CustomControlPaneTest, CloseTwiceTellsThePluginOnce) {
  static RuntimeClass* const c = KnobClass("KqTwiceKnob", 8, 0, &gFull);
  RuntimeObjectHeader* knob = Knob(c, "Knob");
  OpenWindow();
  SubPane* pane = PaneOf(knob);
  ASSERT_NE(pane, nullptr);
  pane->Retain();
  pane->Close();
  pane->Close();
  pane->Release();
  EXPECT_EQ(CountOf("close Knob"), 1);
}

TEST_F(CustomControlPaneTest, DrawOnlyControlLeavesTheRestToTheRunTime) {
  static RuntimeClass* const c = KnobClass("KqDrawOnlyKnob", 8, 0, &gDrawOnly);
  RuntimeObjectHeader* knob = Knob(c, "Knob");
  OpenWindow();
  SubPane* pane = PaneOf(knob);
  EXPECT_FALSE(pane->MouseDown(25, 25, 0));
  EXPECT_FALSE(pane->MouseWheel(25, 25, 0, 1));
  EXPECT_FALSE(pane->KeyDown('a', 0, 0));
  EXPECT_FALSE(pane->AcceptsFocus());
  EXPECT_NE(pane->GetWidget(), nullptr);
}

TEST_F(CustomControlPaneTest, FocusFollowsTheFlagAndTheVersionsQuery) {
  struct Case {
    const char* name;
    uint32_t version;
    uint32_t flags;
    PluginControlBehaviour* behaviour;
    bool accepts;
  };
  static const Case cases[] = {{"KqFocusSeven", 7, 0, &gFull, false},
                               {"KqFocusEight", 8, 0, &gFull, true},
                               {"KqFocusFlag", 3, kPluginControlAlwaysFocusable, &gDrawOnly, true},
                               {"KqFocusNone", 8, 0, &gDrawOnly, false}};
  std::vector<RuntimeObjectHeader*> knobs;
  int16_t top = 0;
  for (const Case& c : cases)
    knobs.push_back(Knob(KnobClass(c.name, c.version, c.flags, c.behaviour), c.name, top += 40));
  OpenWindow();
  for (size_t i = 0; i < knobs.size(); ++i) {
    EXPECT_EQ(PaneOf(knobs[i])->AcceptsFocus(), cases[i].accepts) << cases[i].name;
  }
}

// The pane lives until the callback returns (AddressSanitizer watches) and
// reports the click as handled.
TEST_F(CustomControlPaneTest, MouseDownThatClosesItsWindowIsHandled) {
  static RuntimeClass* const c = KnobClass("KqClosingKnob", 8, 0, &gClosingClick);
  RuntimeObjectHeader* knob = Knob(c, "Knob");
  OpenWindow();
  gWindowToClose = window_;
  SubPane* pane = PaneOf(knob);
  PaneWatcher watcher;
  PaneWatcherRegister(&watcher, pane);
  EXPECT_TRUE(pane->MouseDown(25, 25, 0));
  PaneWatcherUnregister(&watcher);
  EXPECT_EQ(watcher.pane, nullptr);
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"open Knob", "Open window", "down Knob", "Close window", "close Knob"}));
}

TEST_F(CustomControlPaneTest, IdleThatClosesItsWindowEndsTheTaskAfterItReturns) {
  static RuntimeClass* const c = KnobClass("KqIdleClosingKnob", 8, 0, &gClosingIdle);
  ExpectIdleClosesTheWindowOnce(c);
}

// The idle entry is not called again while it yields: the task that calls it
// lives until the call has returned (AddressSanitizer watches).
TEST_F(CustomControlPaneTest, IdleThatYieldsAndClosesItsWindowRunsOnce) {
  static RuntimeClass* const c = KnobClass("KqIdleYieldingKnob", 8, 0, &gYieldingIdle);
  ExpectIdleClosesTheWindowOnce(c);
}

// A control that its own callback closes while its pane is made ends up
// without a pane, its plug-in told of the closing once, and nothing of the
// freed pane is used afterwards (AddressSanitizer watches). Closed while the
// plug-in gives its widget, it is not opened either.
TEST_F(CustomControlPaneTest, CallbackThatClosesTheControlWhilePaneIsMadeStopsTheMaking) {
  struct Case {
    const char* name;
    PluginControlBehaviour* behaviour;
    bool visible;
    bool enabled;
    bool inHiddenDisabledBox;
    bool opened;
  };
  static const Case cases[] = {{"KqOpenClosingKnob", &gClosingOpen, true, true, false, true},
                               {"KqHiddenClosingKnob", &gClosingState, false, true, false, true},
                               {"KqDisabledClosingKnob", &gClosingState, true, false, false, true},
                               {"KqBoxedClosingKnob", &gClosingState, true, true, true, true},
                               {"KqHandleClosingKnob", &gClosingHandle, true, true, false, false}};
  RuntimeObjectHeader* box = Control("Box", MakeRect(0, 0, 400, 400));
  AsControlObject(box)->visible = 0;
  AsControlObject(box)->enabled = 0;
  std::vector<RuntimeObjectHeader*> knobs;
  int16_t top = 0;
  for (const Case& c : cases) {
    RuntimeObjectHeader* knob = Knob(KnobClass(c.name, 8, 0, c.behaviour), c.name, top += 40);
    AsControlObject(knob)->visible = c.visible;
    AsControlObject(knob)->enabled = c.enabled;
    if (c.inHiddenDisabledBox) AsControlObject(knob)->parentControl = box;
    knobs.push_back(knob);
  }
  OpenWindow();
  ASSERT_NE(PaneOf(box), nullptr);
  for (size_t i = 0; i < knobs.size(); ++i) {
    EXPECT_EQ(PaneOf(knobs[i]), nullptr) << cases[i].name;
    EXPECT_EQ(CountOf(std::string("close ") + cases[i].name), 1) << cases[i].name;
    EXPECT_EQ(CountOf(std::string("open ") + cases[i].name), cases[i].opened ? 1 : 0) << cases[i].name;
  }
}

// Enabling a container enables the panes inside it, and then disables again
// those whose own Enabled is false; one of them that closes another on the
// way leaves it out.
TEST_F(CustomControlPaneTest, ControlClosedWhileItsContainerSpreadsStateIsSkipped) {
  static RuntimeClass* const c = KnobClass("KqPartnerKnob", 8, 0, &gClosingPartner);
  RuntimeObjectHeader* box = Control("Box", MakeRect(0, 0, 200, 200));
  RuntimeObjectHeader* pair[2] = {Knob(c, "KnobA", 20), Knob(c, "KnobB", 80)};
  OpenWindow();
  for (RuntimeObjectHeader* knob : pair) {
    ControlParentSetter(knob, 0, box);
    controlEnabledSetter(knob, 0, false);
  }
  controlEnabledSetter(box, 0, false);
  std::copy(pair, pair + 2, gPair);
  controlEnabledSetter(box, 0, true);
  const int closed = PaneOf(pair[0]) ? 1 : 0;
  EXPECT_EQ(PaneOf(pair[closed]), nullptr);
  ASSERT_NE(PaneOf(pair[1 - closed]), nullptr);
  EXPECT_FALSE(PaneOf(pair[1 - closed])->mEnabled);
  EXPECT_EQ(CountOf("close KnobA") + CountOf("close KnobB"), 1);
}

// A container's Enabled or Visible passes to the plug-in controls inside it;
// one whose state callback closes the window on the way frees neither the
// container's pane nor anything else still in use (AddressSanitizer watches),
// and the controls after it hear nothing more.
TEST_F(CustomControlPaneTest, ContainerStateWhoseCallbackClosesTheWindowStopsTheSpreading) {
  enum class Container { kPlain, kGroupBox, kCanvas, kPagePanel, kDataControl };
  struct Case {
    const char* name;
    Container container;
    bool visibility;
  };
  static const Case cases[] = {{"plain control disabled", Container::kPlain, false},
                               {"plain control hidden", Container::kPlain, true},
                               {"group box disabled", Container::kGroupBox, false},
                               {"group box hidden", Container::kGroupBox, true},
                               {"canvas disabled", Container::kCanvas, false},
                               {"canvas hidden", Container::kCanvas, true},
                               {"page panel disabled", Container::kPagePanel, false},
                               {"page panel hidden", Container::kPagePanel, true},
                               {"data control disabled", Container::kDataControl, false},
                               {"data control hidden", Container::kDataControl, true}};
  static RuntimeClass* const c = KnobClass("KqStateClosingWindowKnob", 8, 0, &gClosingWindowOnState);
  static RuntimeClass* const groupBox = NewSubclass(GroupBoxClassDefinition(), "KqStateGroupBox");
  static RuntimeClass* const canvas = NewSubclass(CanvasClassDefinition(), "KqStateCanvas");
  static RuntimeClass* const pagePanel = NewSubclass(PagePanelClassDefinition(), "KqStatePagePanel");
  static RuntimeClass* const dataControl = NewSubclass(DataControlClassDefinition(), "KqStateDataControl");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Rect bounds = MakeRect(10, 10, 290, 190);
    RuntimeObjectHeader* box = nullptr;
    switch (k.container) {
      case Container::kPlain: box = Control("Box", bounds); break;
      case Container::kGroupBox: box = Add(groupBox, "Box", bounds); break;
      case Container::kCanvas: box = Add(canvas, "Box", bounds); break;
      case Container::kPagePanel:
        box = Add(pagePanel, "Box", bounds);
        AsPagePanel(box)->panelCount = 1;
        break;
      case Container::kDataControl: box = Add(dataControl, "Box", bounds); break;
    }
    RuntimeObjectHeader* knobs[] = {Knob(c, "KnobA", 40), Knob(c, "KnobB", 100)};
    for (RuntimeObjectHeader* knob : knobs) {
      AsControlObject(knob)->parentControl = box;
      if (k.container == Container::kPagePanel) AsControlObject(knob)->tabPanelIndex = 1;
    }
    OpenWindow();
    ASSERT_NE(PaneOf(knobs[0]), nullptr);
    gWindowToClose = window_;
    gWatchState = gCloseWindowOnState = true;
    if (k.visibility) {
      ControlVisibleSetter(box, 0, false);
    } else {
      controlEnabledSetter(box, 0, false);
    }
    gWatchState = false;
    EXPECT_FALSE(gCloseWindowOnState);
    EXPECT_EQ(CountOf("state KnobA") + CountOf("state KnobB"), 1);
    EXPECT_EQ(PaneOf(box), nullptr);
    for (RuntimeObjectHeader* knob : knobs) EXPECT_EQ(PaneOf(knob), nullptr);
    EXPECT_EQ(CountOf("Close window"), 1);
    Restart();
  }
  gWatchState = gCloseWindowOnState = false;
}

// Closing a plug-in control hides its pane before closing it; a state callback
// that closes the window on hearing of the hiding leaves the pane to the
// closing control until it is done with it, and nothing of the freed pane is
// used afterwards (AddressSanitizer watches).
TEST_F(CustomControlPaneTest, HidingOnCloseWhoseCallbackClosesTheWindowClosesThePaneOnce) {
  static RuntimeClass* const c = KnobClass("KqHiddenClosingWindowKnob", 8, 0, &gClosingWindowOnState);
  RuntimeObjectHeader* knob = Knob(c, "Knob");
  OpenWindow();
  ASSERT_NE(PaneOf(knob), nullptr);
  gWindowToClose = window_;
  gWatchState = gCloseWindowOnState = true;
  ControlClose(knob);
  gWatchState = false;
  EXPECT_FALSE(gCloseWindowOnState);
  EXPECT_EQ(CountOf("state Knob"), 1);
  ExpectKnobClosedOnce(knob, true);
}

// A menu command reaches the focused plug-in control; its menu-action entry
// that closes the window keeps the pane until it has returned (the plug-in
// hears of the closing afterwards; closing its control tells it at once), and
// nothing freed on the way is used after the call (AddressSanitizer watches).
// A pane closed by the call takes the command, whatever the plug-in answers.
int32_t WindowMenuHandler(RuntimeObjectHeader*, int32_t) {
  Calls().push_back("window menu");
  return 1;
}

TEST_F(CustomControlPaneTest, MenuActionThatClosesKeepsThePaneUntilItReturns) {
  struct Case {
    const char* name;
    bool closesWindow;
    bool takes;
  };
  static const Case cases[] = {{"closes window and takes", true, true},
                               {"closes window and declines", true, false},
                               {"closes control and takes", false, true},
                               {"closes control and declines", false, false}};
  static RuntimeClass* const c = KnobClass("KqMenuClosingKnob", 8, 0, &gClosingMenuAction);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RuntimeObjectHeader* knob = Knob(c, "Knob");
    OpenWindow();
    OwnedString key(MakeString("FileSave"));
    WindowAddMenuHandler(window_, key.s, reinterpret_cast<void*>(&WindowMenuHandler));
    RuntimeObjectHeader* item = ObjectDefinitionNewInstance(MenuItemClassDefinition());
    MenuOf(item)->SetName(key.s);
    SetFocusPane(PaneOf(knob));
    gWindowToClose = window_;
    gMenuClosesWindow = k.closesWindow;
    gMenuAnswer = k.takes;
    MenuItemDispatchToWindow(item, 0, View());
    RuntimeUnlockObject(item);
    const std::vector<std::string>& calls = Calls();
    const auto returned = std::find(calls.begin(), calls.end(), "menu returns Knob");
    const auto closed = std::find(calls.begin(), calls.end(), "close Knob");
    ASSERT_NE(returned, calls.end());
    EXPECT_EQ(closed > returned, k.closesWindow);
    EXPECT_EQ(PaneOf(knob), nullptr);
    EXPECT_EQ(CountOf("close Knob"), 1);
    EXPECT_EQ(CountOf("window menu"), 0);
    Restart();
  }
}

// Moving the focus from one plug-in control to another tells the first that it
// lost it and the second that it got it; a callback that closes the window
// keeps its own pane until it has returned, and the focus never goes to a
// pane that the window took with it (AddressSanitizer watches).
TEST_F(CustomControlPaneTest, FocusCallbackThatClosesTheWindowLeavesNoFocus) {
  struct Case {
    const char* name;
    bool onLost;
  };
  static const Case cases[] = {{"lost focus closes window", true}, {"got focus closes window", false}};
  static RuntimeClass* const c = KnobClass("KqFocusClosingKnob", 8, 0, &gClosingOnFocus);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RuntimeObjectHeader* first = Knob(c, "First", 20);
    RuntimeObjectHeader* second = Knob(c, "Second", 80);
    OpenWindow();
    SetFocusPane(PaneOf(first));
    gWindowToClose = window_;
    gCloseWindowOnFocus = k.onLost ? "lost" : "got";
    const std::string closer = k.onLost ? "First" : "Second";
    const std::string what = k.onLost ? "lost " : "got ";
    SetFocusPane(PaneOf(second));
    EXPECT_TRUE(gCloseWindowOnFocus.empty());
    EXPECT_EQ(GetFocusPane(), nullptr);
    EXPECT_EQ(PaneOf(first), nullptr);
    EXPECT_EQ(PaneOf(second), nullptr);
    const std::vector<std::string>& calls = Calls();
    const auto returned = std::find(calls.begin(), calls.end(), what + "returns " + closer);
    const auto closed = std::find(calls.begin(), calls.end(), "close " + closer);
    ASSERT_NE(returned, calls.end());
    EXPECT_GT(closed, returned);
    Restart();
  }
  gCloseWindowOnFocus.clear();
}

// The draw entry, called when the window shows the control, that closes the
// window keeps its pane and control until it has returned.
TEST_F(CustomControlPaneTest, DrawThatClosesTheWindowKeepsThePaneUntilItReturns) {
  static RuntimeClass* const c = KnobClass("KqExposeClosingKnob", 8, 0, &gClosingWindowOnDraw);
  RuntimeObjectHeader* knob = Knob(c, "Knob");
  gCloseWindowOnExpose = true;
  OpenWindow();
  ASSERT_TRUE(RunMainLoopUntil([&] { return PaneOf(knob) == nullptr; }));
  gCloseWindowOnExpose = false;
  const std::vector<std::string>& calls = Calls();
  const auto returned = std::find(calls.begin(), calls.end(), "draw returns Knob");
  ASSERT_NE(returned, calls.end());
  EXPECT_GT(std::find(calls.begin(), calls.end(), "close Knob"), returned);
  EXPECT_EQ(CountOf("close Knob"), 1);
}

// A new size reaches the plug-in from the control's Width and Height, from a
// move that sizes it, and from the layout of a locked control when its window
// or container is sized; whatever its callback closes on the way, nothing of a
// freed pane is used afterwards (AddressSanitizer watches).
TEST_F(CustomControlPaneTest, SizeChangeWhoseCallbackClosesStopsTheMove) {
  enum class Sizing { kWidth, kHeight, kMove, kWindowWidth, kContainerWidth };
  struct Case {
    const char* name;
    Sizing sizing;
    bool closesWindow;
  };
  static const Case cases[] = {{"width closes control", Sizing::kWidth, false},
                               {"height closes control", Sizing::kHeight, false},
                               {"move closes control", Sizing::kMove, false},
                               {"window layout closes control", Sizing::kWindowWidth, false},
                               {"container layout closes control", Sizing::kContainerWidth, false},
                               {"width closes window", Sizing::kWidth, true},
                               {"move closes window", Sizing::kMove, true},
                               {"window layout closes window", Sizing::kWindowWidth, true},
                               {"container layout closes window", Sizing::kContainerWidth, true}};
  static RuntimeClass* const c = KnobClass("KqSizedClosingKnob", 8, 0, &gClosingOnBounds);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RuntimeObjectHeader* box = Control("Box", MakeRect(10, 10, 200, 150));
    RuntimeObjectHeader* knob = Knob(c, "Knob");
    AsControlObject(box)->lockLeft = AsControlObject(box)->lockRight = 1;
    AsControlObject(knob)->lockLeft = AsControlObject(knob)->lockRight = 1;
    if (k.sizing == Sizing::kContainerWidth) AsControlObject(knob)->parentControl = box;
    OpenWindow();
    gWindowToClose = window_;
    gCloseWindowOnBounds = k.closesWindow;
    gCloseOnBounds = true;
    switch (k.sizing) {
      case Sizing::kWidth: ctlPosSetter(knob, kControlWidth, 90); break;
      case Sizing::kHeight: ctlPosSetter(knob, kControlHeight, 70); break;
      case Sizing::kMove: RuntimeControlMove(knob, 25, 25, 90, 70); break;
      case Sizing::kWindowWidth: windowPosSetter(window_, kWindowWidth, 340); break;
      case Sizing::kContainerWidth: ctlPosSetter(box, kControlWidth, 230); break;
    }
    EXPECT_FALSE(gCloseOnBounds);
    ExpectKnobClosedOnce(knob, k.closesWindow);
    Restart();
  }
  gCloseOnBounds = false;
}

// DrawInto draws the plug-in's picture once: by its DrawInto entry when it has
// one, else by its draw entry.
TEST_F(CustomControlPaneTest, DrawIntoCallsOneDrawingEntryOnce) {
  static RuntimeClass* const drawOnly = KnobClass("KqDrawnOnceKnob", 8, 0, &gRecordedDraw);
  static RuntimeClass* const withDrawInto = KnobClass("KqDrawnIntoOnceKnob", 8, 0, &gRecordedDrawInto);
  RuntimeObjectHeader* plain = Knob(drawOnly, "Plain", 20);
  RuntimeObjectHeader* into = Knob(withDrawInto, "Into", 80);
  OpenWindow();
  RuntimeObjectHeader* picture = Keep(newPicture(100, 100, 32));
  RuntimeObjectHeader* g = pictureGraphicsGetter(picture, 0);
  RuntimeControlDrawInto(plain, g, 0, 0);
  RuntimeControlDrawInto(into, g, 0, 0);
  RuntimeUnlockObject(g);
  EXPECT_EQ(CountOf("draw Plain"), 1);
  EXPECT_EQ(CountOf("drawInto Into"), 1);
  EXPECT_EQ(CountOf("draw Into"), 0);
}

// The control's and the window's DrawInto reach the plug-in's drawing entries;
// whatever they close on the way, nothing of a freed pane is used afterwards
// (AddressSanitizer watches).
TEST_F(CustomControlPaneTest, DrawIntoWhoseCallbackClosesStopsTheDrawing) {
  struct Case {
    const char* name;
    PluginControlBehaviour* behaviour;
    bool ofWindow;
    bool closesWindow;
  };
  static const Case cases[] = {{"control draw closes control", &gRecordedDraw, false, false},
                               {"control drawInto closes control", &gRecordedDrawInto, false, false},
                               {"control draw closes window", &gRecordedDraw, false, true},
                               {"control drawInto closes window", &gRecordedDrawInto, false, true},
                               {"window draw closes control", &gRecordedDraw, true, false},
                               {"window drawInto closes window", &gRecordedDrawInto, true, true}};
  static RuntimeClass* const drawOnly = KnobClass("KqDrawClosingKnob", 8, 0, &gRecordedDraw);
  static RuntimeClass* const withDrawInto = KnobClass("KqDrawIntoClosingKnob", 8, 0, &gRecordedDrawInto);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RuntimeObjectHeader* knob = Knob(k.behaviour == &gRecordedDraw ? drawOnly : withDrawInto, "Knob");
    Knob(drawOnly, "Other", 80);
    OpenWindow();
    RuntimeObjectHeader* picture = newPicture(300, 200, 32);
    RuntimeObjectHeader* g = pictureGraphicsGetter(picture, 0);
    gWindowToClose = window_;
    gCloseWindowOnDraw = k.closesWindow;
    gCloseOnDraw = true;
    if (k.ofWindow) {
      formDrawInto(window_, g, 0, 0, false);
    } else {
      RuntimeControlDrawInto(knob, g, 0, 0);
    }
    RuntimeUnlockObject(g);
    RuntimeUnlockObject(picture);
    EXPECT_FALSE(gCloseOnDraw);
    ExpectKnobClosedOnce(knob, k.closesWindow);
    Restart();
  }
  gCloseOnDraw = false;
}

}  // namespace
}  // namespace kq::test
