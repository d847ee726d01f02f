// The check box on a real GtkCheckButton: its three states, the order of
// its notifications, its re-entry guard and its binding to a DataControl.
#include "ControlsTestSupport.h"
#include "controls/CheckBox.h"
#include "ui/WindowServices.h"

namespace kq::test {
namespace {

// The Action hook takes the first number after the RectControl events, so it equals their count.
constexpr int32_t kAction = kRectControlEventCount;

// Set by a test after it opens its window and before it triggers the action, because OnAction gets
// only the box and closes whatever window is stored here.
RuntimeObjectHeader* gClosingWindow = nullptr;

// Records the state first, so the trace shows what the action saw on entry. The box's name then
// selects what else it does: a Flipper reverses its own value, a Closer closes its window, and
// other names only record.
void OnAction(RuntimeObjectHeader* box) {
  Trace(box, "Action " + std::to_string(CheckBoxStateGetter(box, 0)));
  // This setter runs while the action is still being delivered. If it raised Action again, the
  // handler would flip the value again and recurse without end.
  if (ControlName(box) == "Flipper") checkBoxValueSetter(box, 0, !checkBoxValueGetter(box, 0));
  if (ControlName(box) == "Closer") RuntimeCloseWindow(gClosingWindow);
}

// The subclass is built on the first call and shared by all the tests, with OnAction in the Action
// hook.
RuntimeClass* BoxClass() {
  static RuntimeClass* const c =
      NewSubclass(CheckBoxClassDefinition(), "TestCheckBox", {{kAction, reinterpret_cast<void*>(&OnAction)}});
  return c;
}

class CheckBoxTest : public StandardControlTest {
 protected:
  RuntimeObjectHeader* Box(const char* name, int16_t top = 20) {
    return Add(BoxClass(), name, MakeRect(20, top, 200, static_cast<int16_t>(top + 25)));
  }
  // Reads through the control's pane, so it works only while the window is open.
  GtkToggleButton* Widget(RuntimeObjectHeader* box) {
    return GTK_TOGGLE_BUTTON(AsControlObject(box)->pane->GetWidget());
  }
};

TEST(CheckBoxClass, DefinitionsKeepTheirSizes) {
  EXPECT_EQ(CheckBoxClassDefinition()->objectSize, 176u);
  EXPECT_EQ(TextOf(CheckBoxClassDefinition()->className), "CheckBox");
  EXPECT_EQ(CheckBoxActionClassDefinition()->objectSize, 32u);
  EXPECT_EQ(TextOf(CheckBoxActionClassDefinition()->className), "Sys$CheckBoxAction");
}

TEST_F(CheckBoxTest, ClicksNotifyDataReceiversThenActionThenTheReceiversOfThatTransition) {
  RuntimeObjectHeader* box = Box("Box");
  // The tags tell the receivers apart in the trace: 0 listens for data changes, 1 for the checked
  // transition and 2 for the unchecked one.
  checkBoxAddDataNotificationReceiver(box, Keep(NewReceiver(0)));
  OwnedString checkedName(StringFromLiteral("getCheckedAction"));
  OwnedString uncheckedName(StringFromLiteral("getUncheckedAction"));
  OwnedString otherName(StringFromLiteral("getSomething"));
  // The part is looked up by name, and a name the box doesn't know gives null. The parts and
  // receivers go through Keep, so they are released only after the window has closed.
  RuntimeObjectHeader* checked = Keep(checkBoxGetBoundPart(box, checkedName.s));
  RuntimeObjectHeader* unchecked = Keep(checkBoxGetBoundPart(box, uncheckedName.s));
  EXPECT_EQ(checkBoxGetBoundPart(box, otherName.s), nullptr);
  cbaAddActionNotificationReceiver(checked, Keep(NewReceiver(1)));
  cbaAddActionNotificationReceiver(unchecked, Keep(NewReceiver(2)));
  OpenShown();
  WindowTrace().clear();
  // The first click takes the box from 0 to 1 and reaches receiver 1 only; the second takes it
  // back to 0 and reaches receiver 2 only.
  Click(box, 8, 12);
  Click(box, 8, 12);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"dataChanged 0", "Action 1 Box", "PerformAction 1",
                                                     "dataChanged 0", "Action 0 Box", "PerformAction 2"}));
}

TEST_F(CheckBoxTest, StateAndValueChangesFromCodeAndFromAClick) {
  // One change and what it must leave behind in the control, in the GTK widget and in the trace. A
  // null change stands for a real mouse click.
  struct Case {
    const char* what;
    int32_t start;
    std::function<void(RuntimeObjectHeader*)> change;
    int32_t state;
    bool value;
    bool active;
    bool inconsistent;
    std::vector<std::string> trace;
  };
  // Value is true for state 1 and for state 2. Setting True on an indeterminate box therefore
  // changes nothing and fires no Action, while setting False moves it from 2 to 0 and fires one.
  // In state 2 the widget is both active and inconsistent.
  const Case cases[] = {
      {"Value True while indeterminate", 2, [](RuntimeObjectHeader* b) { checkBoxValueSetter(b, 0, true); }, 2, true,
       true, true, {}},
      {"Value False while indeterminate", 2, [](RuntimeObjectHeader* b) { checkBoxValueSetter(b, 0, false); }, 0,
       false, false, false, {"Action 0 Box"}},
      {"State 2 on an unchecked box", 0, [](RuntimeObjectHeader* b) { CheckBoxStateSetter(b, 0, 2); }, 2, true, true,
       true, {"Action 2 Box"}},
      {"Value to what it is", 1, [](RuntimeObjectHeader* b) { checkBoxValueSetter(b, 0, true); }, 1, true, true,
       false, {}},
      {"a click on an indeterminate box", 2, nullptr, 0, false, false, false, {"Action 0 Box"}},
  };
  for (const Case& c : cases) {
    RuntimeObjectHeader* box = Box("Box");
    // The start state is set before the window opens, so the new widget has to take it from the
    // control. Whatever this records is cleared before the change under test.
    CheckBoxStateSetter(box, 0, c.start);
    OpenShown();
    WindowTrace().clear();
    if (c.change) {
      c.change(box);
    } else {
      Click(box, 8, 12);
    }
    EXPECT_EQ(CheckBoxStateGetter(box, 0), c.state) << c.what;
    EXPECT_EQ(checkBoxValueGetter(box, 0), c.value) << c.what;
    EXPECT_EQ(gtk_toggle_button_get_active(Widget(box)), c.active) << c.what;
    EXPECT_EQ(gtk_toggle_button_get_inconsistent(Widget(box)), c.inconsistent) << c.what;
    EXPECT_EQ(WindowTrace(), c.trace) << c.what;
    Restart();
  }
}

TEST_F(CheckBoxTest, AnActionThatChangesTheValueFiresNoSecondAction) {
  RuntimeObjectHeader* flipper = Box("Flipper");
  OpenShown();
  WindowTrace().clear();
  Click(flipper, 8, 12);
  // The click makes the state 1 and Action records that; the handler then sets the value to False.
  // The state ends at 0 with a single Action in the trace, and the widget has followed.
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Action 1 Flipper"}));
  EXPECT_EQ(CheckBoxStateGetter(flipper, 0), 0);
  EXPECT_FALSE(gtk_toggle_button_get_active(Widget(flipper)));
}

TEST_F(CheckBoxTest, AnActionThatClosesTheWindowEndsTheSequence) {
  RuntimeObjectHeader* closer = Box("Closer");
  OwnedString checkedName(StringFromLiteral("getCheckedAction"));
  // This receiver is due after Action. Had the sequence gone on after the window closed,
  // "PerformAction 1" would show up behind "Close window".
  cbaAddActionNotificationReceiver(Keep(checkBoxGetBoundPart(closer, checkedName.s)), Keep(NewReceiver(1)));
  OpenShown();
  gClosingWindow = window_;
  WindowTrace().clear();
  Click(closer, 8, 12);
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"Action 1 Closer", "Close window"}));
}

TEST_F(CheckBoxTest, ASetterWhoseActionClosesTheWindowLeavesNoFreedPaneBehind) {
  // Each setter moves a new box away from state 0, so each one fires the Action that closes the
  // window while the setter is still on the stack.
  const std::function<void(RuntimeObjectHeader*)> setters[] = {
      [](RuntimeObjectHeader* box) { CheckBoxStateSetter(box, 0, kCheckBoxIndeterminate); },
      [](RuntimeObjectHeader* box) { CheckBoxStateSetter(box, 0, kCheckBoxChecked); },
      [](RuntimeObjectHeader* box) { checkBoxValueSetter(box, 0, true); },
  };
  int32_t setter = 0;
  for (const auto& set : setters) {
    RuntimeObjectHeader* closer = Box("Closer");
    // No user input is played here, so the window needn't be viewable or focused.
    OpenWindow();
    gClosingWindow = window_;
    WindowTrace().clear();
    set(closer);
    // The box outlives its window until Restart, so its pane pointer can still be read and must
    // have been cleared.
    EXPECT_EQ(AsControlObject(closer)->pane, nullptr) << setter;
    EXPECT_EQ(WindowTrace().back(), "Close window") << setter;
    Restart();
    ++setter;
  }
}

TEST_F(CheckBoxTest, BindsOnlyToADataControlOfThatNameAndOnlyOnce) {
  // Makes the fake class count as the DataControl class and routes the binding calls into the
  // trace. TearDown uninstalls it.
  DataSourceInstall(&kFakeServices);
  RuntimeObjectHeader* data = Add(ObjectDefinitionConvert(FakeDataControlClass()), "Records", MakeRect(0, 0, 1, 1));
  Control("Impostor", MakeRect(0, 0, 1, 1));
  RuntimeObjectHeader* box = Box("Box");
  // Differs in case from the control's name "Records" and still has to find it.
  OwnedString records(StringFromLiteral("records"));
  OwnedString impostor(StringFromLiteral("Impostor"));
  OwnedString field(StringFromLiteral("Paid"));
  OwnedString empty(StringFromLiteral(""));
  // Set while no window is open: the binding is made during opening, which is why the trace below
  // isn't cleared first.
  CheckBoxDataSourceSetter(box, 0, records.s);
  OpenShown();
  EXPECT_EQ(WindowTrace(), (std::vector<std::string>{"add Records Box 4", "reload Records", "Open Impostor", "Open window"}));
  struct Case {
    std::function<void()> change;
    std::vector<std::string> trace;
  };
  // The cases run in order, each on the binding the previous one left. A new field unbinds and
  // binds again; Impostor exists but is no DataControl, so the box is only unbound; "records"
  // binds it once more. Forgetting the data control drops the binding without a call, which leaves
  // the empty source nothing to remove.
  const Case cases[] = {
      {[&] { CheckBoxDataFieldSetter(box, 0, field.s); },
       {"remove Records Box 4", "add Records Box 4", "reload Records"}},
      {[&] { CheckBoxDataSourceSetter(box, 0, impostor.s); }, {"remove Records Box 4"}},
      {[&] { CheckBoxDataSourceSetter(box, 0, records.s); }, {"add Records Box 4", "reload Records"}},
      {[&] { DataSourceForget(data); }, {}},
      {[&] { CheckBoxDataSourceSetter(box, 0, empty.s); }, {}},
  };
  for (const Case& c : cases) {
    WindowTrace().clear();
    c.change();
    EXPECT_EQ(WindowTrace(), c.trace);
  }
}

}  // namespace
}  // namespace kq::test
