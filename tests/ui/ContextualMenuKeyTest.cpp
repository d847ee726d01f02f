// Shift+F10 on a focused control: the control and its window build one menu,
// which pops up; the chosen row goes up the same chain until one takes it.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContextualMenuTestSupport.h"
#include "ControlTestSupport.h"
#include "support/OwnEventTable.h"
#include "ui/WindowCallbacksGTK.h"

namespace kq {
namespace {

using namespace test;

void AddRow(RuntimeObjectHeader* base, const char* text) {
  RuntimeObjectHeader* row = ObjectDefinitionNewInstance(MenuItemClassDefinition());
  OwnedString s(StringFromLiteral(text));
  RuntimeMenuItemTextSetter(row, 0, s.s);
  RuntimeMenuItemNameSetter(row, 0, s.s);
  RuntimeMenuItemAppend(base, row);
  RuntimeUnlockObject(row);
}

std::string TextOfItem(RuntimeObjectHeader* item) {
  OwnedString text(RuntimeMenuItemTextGetter(item, 0));
  return TextOf(text.s);
}

// The control offers Cut and Copy and takes only Copy; "Grab" also ends the walk.
int32_t ControlBuilds(RuntimeObjectHeader* control, RuntimeObjectHeader* base, int32_t x, int32_t y) {
  Record(control, "Construct " + std::to_string(x) + "," + std::to_string(y));
  AddRow(base, "Cut");
  AddRow(base, "Copy");
  return ControlName(control) == "Grab";
}

int32_t ControlActs(RuntimeObjectHeader* control, RuntimeObjectHeader* item) {
  Record(control, "Action " + TextOfItem(item));
  return TextOfItem(item) == "Copy";
}

int32_t WindowBuilds(RuntimeObjectHeader*, RuntimeObjectHeader* base, int32_t x, int32_t y) {
  WindowTrace().push_back("Construct " + std::to_string(x) + "," + std::to_string(y) + " window");
  AddRow(base, "Close");
  return 0;
}

int32_t WindowActs(RuntimeObjectHeader*, RuntimeObjectHeader* item) {
  WindowTrace().push_back("Action " + TextOfItem(item) + " window");
  return 1;
}

RuntimeClass* MenuControlClass() {
  static RuntimeClass* const c =
      NewSubclass(RectControlClassDefinition(), "MenuControl",
                  {{kControlCreatePane, reinterpret_cast<void*>(&MakeTestPane)},
                   {kControlConstructContextualMenu, reinterpret_cast<void*>(&ControlBuilds)},
                   {kControlContextualMenuAction, reinterpret_cast<void*>(&ControlActs)}});
  return c;
}

GdkEventKey ShiftF10() {
  GdkEventKey event = {};
  event.type = GDK_KEY_PRESS;
  event.keyval = GDK_F10;
  event.state = GDK_SHIFT_MASK;
  return event;
}

class ContextualMenuKeyTest : public ControlWindowTest {
 protected:
  // The window's own contextual events are installed on this window only.
  void OpenWithControl(const char* name) {
    RuntimeObjectHeader* control = RuntimeNewObject(MenuControlClass());
    ControlObject* self = AsControlObject(control);
    self->name = StringFromLiteral(name);
    self->index = kControlNotInArray;
    self->visible = self->enabled = 1;
    self->left = 20;
    self->top = 30;
    self->right = 120;
    self->bottom = 50;
    controls_.push_back(control);
    OpenWindow();
    SetOwnEventHandler(window_, kWindowConstructContextualMenu, reinterpret_cast<void*>(&WindowBuilds));
    SetOwnEventHandler(window_, kWindowContextualMenuAction, reinterpret_cast<void*>(&WindowActs));
    SetFocusPane(self->pane);
  }

  // The trace of one Shift+F10, the user activating the row given; the rows seen.
  std::vector<std::string> PressShiftF10(int row, int* rowsSeen) {
    MenuUser user{row};
    gboolean taken = FALSE;
    EXPECT_TRUE(WithUser(user, [&] {
      WindowTrace().clear();
      GdkEventKey event = ShiftF10();
      taken = WindowKeyPressCallback(nullptr, &event, static_cast<Window*>(View()));
    }));
    EXPECT_TRUE(taken);
    *rowsSeen = user.rowsSeen;
    return WindowTrace();
  }
};

TEST_F(ContextualMenuKeyTest, TheControlAndItsWindowBuildTheMenuAndTheChosenRowGoesUpTheChain) {
  OpenWithControl("Field");
  int rows = 0;
  // Copy: the control takes it.
  EXPECT_EQ(PressShiftF10(1, &rows), (std::vector<std::string>{"Construct 0,0 Field", "Construct 20,30 window",
                                                               "Action Copy Field"}));
  EXPECT_EQ(rows, 3);
  // Close: the control declines, the window takes it.
  EXPECT_EQ(PressShiftF10(2, &rows), (std::vector<std::string>{"Construct 0,0 Field", "Construct 20,30 window",
                                                               "Action Close Field", "Action Close window"}));
  // Closed without a choice: no Action.
  EXPECT_EQ(PressShiftF10(-1, &rows),
            (std::vector<std::string>{"Construct 0,0 Field", "Construct 20,30 window"}));
}

TEST_F(ContextualMenuKeyTest, AControlThatTakesTheConstructionKeepsTheWindowOut) {
  OpenWithControl("Grab");
  int rows = 0;
  EXPECT_EQ(PressShiftF10(0, &rows), (std::vector<std::string>{"Construct 0,0 Grab", "Action Cut Grab",
                                                               "Action Cut window"}));
  EXPECT_EQ(rows, 2);
}

}  // namespace
}  // namespace kq
