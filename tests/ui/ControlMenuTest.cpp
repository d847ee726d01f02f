// Menu commands and menu enabling with a focused control: the control's own
// handlers come before the window's and the application's.
#include <algorithm>

#include "ControlTestSupport.h"
#include "MenuTestSupport.h"
#include "ui/MenuDispatch.h"
#include "ui/MenuServices.h"

namespace kq {
namespace {

using namespace test;

// Sends a menu command to a window and checks which handlers are asked, and in what order, then
// checks which items and controls a menu update reaches. The handlers write to the shared Calls()
// list and answer whether they take the command; gControlAnswer sets the control's answer. The
// fixture opens a window with the controls Field and Other and gives Field and the window a
// handler for FileSave, the name of item_. Field's handler counts only while its pane has the
// focus, so tests set the focus before they dispatch.
int32_t gControlAnswer = 1;

// The index passed in is the menu item's own, which the fixture sets to 3, so a call is recorded
// as "Field 3".
int32_t ControlHandler(RuntimeObjectHeader* control, int32_t index) {
  Calls().push_back(ControlName(control) + " " + std::to_string(index));
  return gControlAnswer;
}

int32_t WindowHandler(RuntimeObjectHeader*, int32_t) {
  Calls().push_back("window");
  return 1;
}

int32_t ApplicationHandler(RuntimeObjectHeader*, int32_t) {
  Calls().push_back("application");
  return 1;
}

// Set just before the dispatch, because by then the test has given up window_.
RuntimeObjectHeader* gWindowToClose = nullptr;
int32_t DecliningHandlerClosingTheWindow(RuntimeObjectHeader*, int32_t) {
  Calls().push_back("closes");
  RuntimeCloseWindow(gWindowToClose);
  return 0;
}

void EnableMenuItems(RuntimeObjectHeader* control) { Calls().push_back("EnableMenuItems " + ControlName(control)); }

// A control class that declares an EnableMenuItems event of its own, as text fields do.
RuntimeClass* MenuAwareControlClass() {
  static RuntimeClass* const c = [] {
    RuntimeClass* super = ObjectDefinitionConvert(RectControlClassDefinition());
    RuntimeClass* made =
        RuntimeNewClass(super, super->methods.count, 0, kRectControlEventCount + 1, 0, super->properties.count, 0);
    made->name = StringFromLiteral("MenuAwareControl");
    // The subclass adds no data, but its instances still need room for all the fields of the
    // superclass.
    made->instanceSize = super->instanceSize;
    // The one extra slot requested above comes right after the inherited events, so its number is
    // kRectControlEventCount.
    made->events.items[kRectControlEventCount].name = StringFromLiteral("EnableMenuItems");
    made->events.items[kRectControlEventCount].handler = reinterpret_cast<void*>(&EnableMenuItems);
    made->events.items[kControlCreatePane].handler = reinterpret_cast<void*>(&MakeTestPane);
    return made;
  }();
  return c;
}

class ControlMenuTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    // A skip in the base SetUp returns from that function only; without this check the rest of the
    // setup would still run.
    if (IsSkipped()) return;
    Calls().clear();
    gControlAnswer = 1;
    application_ = ObjectDefinitionNewInstance(ApplicationClassDefinition());
    RuntimeSetApplicationObject(application_);
    // Both controls are made before OpenWindow so that they have panes by the time a test focuses
    // one. Field is controls_[0] and Other is controls_[1].
    field_ = Control("Field", MakeRect(0, 0, 50, 20));
    Control("Other", MakeRect(0, 40, 50, 60));
    OpenWindow();
    OwnedString save(StringFromLiteral("FileSave"));
    ControlAddMenuHandler(field_, save.s, reinterpret_cast<void*>(&ControlHandler));
    WindowAddMenuHandler(window_, save.s, reinterpret_cast<void*>(&WindowHandler));
    item_.object = NewMenuItem("Save", "FileSave");
    MenuOf(item_.get())->SetIndex(3);
  }
  void TearDown() override {
    ControlWindowTest::TearDown();
    // The application is withdrawn before it is unlocked, so the runtime is not left pointing at a
    // released object.
    RuntimeSetApplicationObject(nullptr);
    RuntimeUnlockObject(application_);
  }

  RuntimeObjectHeader* application_ = nullptr;
  RuntimeObjectHeader* field_ = nullptr;
  OwnedObject item_;
};

TEST_F(ControlMenuTest, TheFocusedControlTakesTheCommandFirst) {
  SetFocusPane(AsControlObject(field_)->pane);
  EXPECT_TRUE(MenuItemDispatchToWindow(item_.get(), 0, View()));
  // The window has a handler for the same name, but the control's answer of 1 ends the search
  // before it.
  EXPECT_EQ(Calls(), std::vector<std::string>{"Field 3"});
}

TEST_F(ControlMenuTest, AControlThatDeclinesOrLacksTheFocusLeavesItToTheWindow) {
  // As an int32_t this is nonzero, but its low byte is 0, so it declines.
  gControlAnswer = 0x100;  // only the low byte counts
  SetFocusPane(AsControlObject(field_)->pane);
  EXPECT_TRUE(MenuItemDispatchToWindow(item_.get(), 0, View()));
  // Other has no handler, so this second dispatch adds just one more "window" to the calls.
  SetFocusPane(AsControlObject(controls_[1])->pane);
  EXPECT_TRUE(MenuItemDispatchToWindow(item_.get(), 0, View()));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Field 3", "window", "window"}));
}

TEST_F(ControlMenuTest, TheFocusedControlsHandlersEnableItsItems) {
  OwnedObject bar(NewMenuBar());
  OwnedObject file(NewMenuItem("File", "File"));
  RuntimeMenuItemAppend(file.get(), item_.get());
  RuntimeMenuItemAppend(bar.get(), file.get());
  // The window's own FileSave handler would enable the item whatever has the focus, so it is
  // removed to leave Field's as the deciding one.
  AsWindowObject(window_)->menuHandlers->Clear();
  MenuOf(item_.get())->Disable();
  RuntimeUpdateMenus(false, View(), bar.get());
  EXPECT_FALSE(MenuOf(item_.get())->mEnabled);
  SetFocusPane(AsControlObject(field_)->pane);
  RuntimeUpdateMenus(false, View(), bar.get());
  EXPECT_TRUE(MenuOf(item_.get())->mEnabled);
}

TEST_F(ControlMenuTest, VisibleControlsWithAnEnableMenuItemsEventGetIt) {
  RuntimeObjectHeader* shown = RuntimeNewObject(MenuAwareControlClass());
  RuntimeObjectHeader* hidden = RuntimeNewObject(MenuAwareControlClass());
  for (RuntimeObjectHeader* control : {shown, hidden}) {
    AsControlObject(control)->visible = control == shown;
    AsControlObject(control)->name = StringFromLiteral(control == shown ? "Shown" : "Hidden");
    AddControl(window_, control);
    // The window holds the control from here on, so the test can give up its own reference.
    RuntimeUnlockObject(control);
  }
  RuntimeObjectHeader* later = RuntimeNewObject(MenuAwareControlClass());
  AsControlObject(later)->visible = 1;
  AsControlObject(later)->name = StringFromLiteral("Later");
  AddControl(window_, later);
  RuntimeUnlockObject(later);
  RuntimeUpdateMenus(true, View(), nullptr);
  // The control added last is asked first. Hidden is passed over because it is not visible, and
  // Field and Other have no such event.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"EnableMenuItems Later", "EnableMenuItems Shown"}));
}

// A handler of the focused control or of the window that closes the window
// and declines the command ends the dispatch: the command counts as taken,
// nothing more of it is asked, and nothing of the window, which the close
// frees, is used afterwards (AddressSanitizer watches).
struct ClosingHandlerCase {
  const char* name;
  bool ofTheControl;
};

class MenuHandlerClosingTheWindowTest : public ControlMenuTest,
                                        public testing::WithParamInterface<ClosingHandlerCase> {};

TEST_P(MenuHandlerClosingTheWindowTest, EndsTheDispatch) {
  OwnedString save(StringFromLiteral("FileSave"));
  // This handler is here to be left out: had the dispatch gone on after the close, "application"
  // would appear in the calls.
  ApplicationAddMenuHandler(application_, save.s, reinterpret_cast<void*>(&ApplicationHandler));
  if (GetParam().ofTheControl) {
    // Takes the place of the handler that the fixture gave Field under this name.
    ControlAddMenuHandler(field_, save.s, reinterpret_cast<void*>(&DecliningHandlerClosingTheWindow));
    SetFocusPane(AsControlObject(field_)->pane);
  } else {
    // Field is not focused in this case, so the window's handler is the first one asked.
    WindowAddMenuHandler(window_, save.s, reinterpret_cast<void*>(&DecliningHandlerClosingTheWindow));
  }
  // Only the window's pane holds the window object now.
  gWindowToClose = window_;
  RuntimeUnlockObject(window_);
  // The test's reference is gone and the handler will close the window, so TearDown must not find
  // the old pointer here.
  window_ = nullptr;
  EXPECT_TRUE(MenuItemDispatchToWindow(item_.get(), 0, WindowView(gWindowToClose)));
  EXPECT_EQ(Calls(), std::vector<std::string>{"closes"});
  EXPECT_EQ(std::count(WindowTrace().begin(), WindowTrace().end(), "Close window"), 1);
  // In the control's case Field's pane had the focus; closing has to clear it, or the focus would
  // point at a pane that is gone.
  EXPECT_EQ(GetFocusPane(), nullptr);
}

// The generator's names become part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Handlers, MenuHandlerClosingTheWindowTest,
                         testing::Values(ClosingHandlerCase{"Control", true}, ClosingHandlerCase{"Window", false}),
                         [](const testing::TestParamInfo<ClosingHandlerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kq
