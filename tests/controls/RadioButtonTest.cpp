// Radio buttons exclude each other only within one parent pane and one
// panel page; switching on fires Action and the checked receivers, switching
// off only the unchecked receivers.
#include "ControlsTestSupport.h"
#include "controls/Panels.h"
#include "controls/RadioButton.h"

namespace kq::test {
namespace {

// Action is the first event after the inherited ones, so its index equals their count.
constexpr int32_t kAction = kRectControlEventCount;

void OnAction(RuntimeObjectHeader* radio) { Trace(radio, "Action"); }

RuntimeClass* RadioClass() {
  static RuntimeClass* const c =
      NewSubclass(RadioButtonClassDefinition(), "TestRadioButton", {{kAction, reinterpret_cast<void*>(&OnAction)}});
  return c;
}

class RadioButtonTest : public StandardControlTest {
 protected:
  // A null container puts the button directly in the window, and page 0 means no page. Both fields
  // are written straight into the object, so this must run before the window opens for the new
  // pane to find its group.
  RuntimeObjectHeader* Radio(const char* name, int16_t top, RuntimeObjectHeader* container = nullptr,
                             int32_t page = 0) {
    RuntimeObjectHeader* radio = Add(RadioClass(), name, MakeRect(20, top, 140, static_cast<int16_t>(top + 22)));
    AsControlObject(radio)->parentControl = container;
    AsControlObject(radio)->tabPanelIndex = page;
    return radio;
  }
  static bool Shown(RuntimeObjectHeader* radio) {
    return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(AsControlObject(radio)->pane->GetWidget()));
  }
  // The states are read from the GTK widgets, not from stored values, in the order the controls
  // were added; boxes and panels are passed over. Every radio button must have a pane when this is
  // called, since Shown follows it without a check.
  std::vector<bool> Values() const {
    std::vector<bool> values;
    for (RuntimeObjectHeader* control : controls_) {
      if (RuntimeObjectIsa(control, RadioClass())) values.push_back(Shown(control));
    }
    return values;
  }
};

TEST(RadioButtonClass, DefinitionsKeepTheirSizes) {
  EXPECT_EQ(RadioButtonClassDefinition()->objectSize, 156u);
  EXPECT_EQ(RadioButtonActionClassDefinition()->objectSize, 32u);
  EXPECT_EQ(TextOf(RadioButtonActionClassDefinition()->className), "Sys$RadioButtonAction");
}

TEST_F(RadioButtonTest, GroupsFollowTheParentPaneAndThePanelPage) {
  RuntimeObjectHeader* boxA = Control("BoxA", MakeRect(0, 0, 150, 100));
  RuntimeObjectHeader* boxB = Control("BoxB", MakeRect(160, 0, 300, 100));
  RuntimeObjectHeader* a1 = Radio("A1", 10, boxA);
  RuntimeObjectHeader* a2 = Radio("A2", 40, boxA);
  RuntimeObjectHeader* b1 = Radio("B1", 10, boxB);
  RuntimeObjectHeader* p1 = Radio("P1", 120, nullptr, 1);
  RuntimeObjectHeader* p2 = Radio("P2", 150, nullptr, 2);
  // Radio places buttons at 20 to 140, which is outside BoxB at 160 to 300. B1 is moved to 170 to
  // 290 so that it lies within its own parent.
  AsControlObject(b1)->left = 170;
  AsControlObject(b1)->right = 290;
  // Four buttons are switched on before any pane exists. All four must still be on after opening,
  // because each belongs to a different group: BoxA, BoxB, page 1 and page 2. A2 shares BoxA with
  // A1 and stays off.
  for (RuntimeObjectHeader* radio : {a1, b1, p1, p2}) radioValueSetter(radio, 0, true);
  OpenShown();
  EXPECT_EQ(Values(), (std::vector<bool>{true, false, true, true, true}));
  WindowTrace().clear();
  // The click may switch off A1 alone. If grouping went by window instead, B1, P1 and P2 would go
  // off too.
  Click(a2, 8, 10);
  EXPECT_EQ(Values(), (std::vector<bool>{false, true, true, true, true}));
  // Where the pointer came from decides whether crossing BoxA traces Enter and Move too.
  std::vector<std::string> actions;
  for (const std::string& entry : WindowTrace()) {
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix "Action".
    if (entry.rfind("Action", 0) == 0) actions.push_back(entry);
  }
  EXPECT_EQ(actions, (std::vector<std::string>{"Action A2"}));
  // The property getter is checked as well as the widget, since A1 was switched off by its
  // neighbour and not by a setter call of its own.
  EXPECT_FALSE(radioValueGetter(a1, 0));
  EXPECT_TRUE(radioValueGetter(a2, 0));
}

TEST_F(RadioButtonTest, SwitchingOnFiresActionAndSwitchingOffOnlyTheUncheckedReceivers) {
  RuntimeObjectHeader* first = Radio("First", 10);
  RuntimeObjectHeader* second = Radio("Second", 40);
  OwnedString checkedName(StringFromLiteral("getCheckedAction"));
  OwnedString uncheckedName(StringFromLiteral("getUncheckedAction"));
  for (RuntimeObjectHeader* radio : {first, second}) {
    // The tag tells both the button and the direction: First reports 11 when checked and 12 when
    // unchecked, Second 21 and 22.
    const int32_t tag = radio == first ? 10 : 20;
    // Each name yields a separate part of the button with its own list of receivers, which is how
    // checking and unchecking can be told apart.
    kqaAddActionNotificationReceiver(Keep(radioGetBoundPart(radio, checkedName.s)), Keep(NewReceiver(tag + 1)));
    kqaAddActionNotificationReceiver(Keep(radioGetBoundPart(radio, uncheckedName.s)), Keep(NewReceiver(tag + 2)));
  }
  // First is on before the window opens; what that traces is cleared before the first row is
  // checked.
  radioValueSetter(first, 0, true);
  OpenShown();
  struct Case {
    RuntimeObjectHeader* radio;
    bool value;
    std::vector<std::string> trace;
    std::vector<bool> values;
  };
  // Each row starts from the state the row before it left. Switching Second on first unchecks
  // First, giving 12, then fires Second's Action, then tells 21. Setting the same value again is
  // silent. Code may also switch the last button off, which leaves a group with none on and fires
  // no Action.
  const Case cases[] = {
      {second, true, {"PerformAction 12", "Action Second", "PerformAction 21"}, {false, true}},
      {second, true, {}, {false, true}},
      {second, false, {"PerformAction 22"}, {false, false}},
      {first, true, {"Action First", "PerformAction 11"}, {true, false}},
  };
  for (const Case& c : cases) {
    WindowTrace().clear();
    radioValueSetter(c.radio, 0, c.value);
    EXPECT_EQ(WindowTrace(), c.trace) << ControlName(c.radio) << " " << c.value;
    EXPECT_EQ(Values(), c.values) << ControlName(c.radio) << " " << c.value;
  }
}

// Each button is alone on its page, switched on; inserting or removing a
// page moves them to other page numbers, where each still stands alone.
TEST_F(RadioButtonTest, GroupsFollowThePagesWhenAPageIsInsertedOrRemoved) {
  // Two rows insert a page, at index 0 and at index 1, and the third removes the one at index 0.
  const struct Case {
    bool insert;
    int32_t index;
  } cases[] = {{true, 0}, {true, 1}, {false, 0}};
  for (const Case& c : cases) {
    RuntimeObjectHeader* pages = Add(ObjectDefinitionConvert(PagePanelClassDefinition()), "Pages",
                                     MakeRect(0, 0, 300, 200));
    // The count is set before opening, so that pages 1 to 3, where the buttons go, exist when the
    // panes are made.
    AsPagePanel(pages)->panelCount = 3;
    RuntimeObjectHeader* first = Radio("First", 10, pages, 1);
    RuntimeObjectHeader* second = Radio("Second", 40, pages, 2);
    RuntimeObjectHeader* third = Radio("Third", 70, pages, 3);
    OpenWindow();
    for (RuntimeObjectHeader* radio : {first, second, third}) radioValueSetter(radio, 0, true);
    if (c.insert) {
      PagePanelInsertPage(pages, c.index);
    } else {
      PagePanelRemovePage(pages, c.index);
    }
    // From the last page down: each one's group is looked up where it stands now.
    for (RuntimeObjectHeader* radio : {third, second, first}) {
      // A button whose page was removed may have lost its pane; it has no widget to switch or to
      // look at, so it is skipped here and below.
      if (AsControlObject(radio)->pane) radioValueSetter(radio, 0, true);
    }
    for (RuntimeObjectHeader* radio : {first, second, third}) {
      if (AsControlObject(radio)->pane) {
        EXPECT_TRUE(Shown(radio)) << ControlName(radio) << " " << c.insert;
      }
    }
    Restart();
  }
}

}  // namespace
}  // namespace kq::test
