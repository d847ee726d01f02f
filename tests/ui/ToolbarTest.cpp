/*
 * Drives toolbar controls in a real window and compares three views of the same state: the item
 * list, the GTK widgets shown for it and the events fired. A test usually creates the toolbar,
 * opens the window, appends items, then acts on the widgets or the items. Handlers of a test
 * subclass write events to a shared log, which is emptied before each test. Item indexes and
 * widget indexes can differ, because some items have no widget.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "graphics/Picture.h"
#include "graphics/GtkSymbolLookupHiding.h"
#include "ui/MenuItemClass.h"
#include "ui/Toolbar.h"
#include "ui/Window.h"

namespace kq::test {
namespace {

// The toolbar's own events come straight after the inherited ones, Action first. The handlers
// below are placed by these row numbers, so a change in the event order must be followed here.
constexpr int32_t kActionRow = kRectControlEventCount;
constexpr int32_t kDropDownMenuActionRow = kRectControlEventCount + 1;

std::vector<std::string>& Fired() {
  static std::vector<std::string> fired;
  return fired;
}

std::string CaptionOf(RuntimeObjectHeader* item) { return TextOf(AsToolButton(item)->caption); }

void OnAction(RuntimeObjectHeader*, RuntimeObjectHeader* item) { Fired().push_back("Action " + CaptionOf(item)); }

void OnDropDownMenuAction(RuntimeObjectHeader*, RuntimeObjectHeader* item, RuntimeObjectHeader* hitItem) {
  // The text getter returns a reference that the caller owns; OwnedString releases it.
  OwnedString text(RuntimeMenuItemTextGetter(hitItem, 0));
  Fired().push_back("DropDownMenuAction " + CaptionOf(item) + " " + TextOf(text.s));
}

RuntimeClass* ToolbarClass() {
  static RuntimeClass* const c =
      NewSubclass(ToolbarClassDefinition(), "TestToolbar",
                  {{kActionRow, reinterpret_cast<void*>(&OnAction)},
                   {kDropDownMenuActionRow, reinterpret_cast<void*>(&OnDropDownMenuAction)}});
  return c;
}

RuntimeObjectHeader* NewButton(const char* caption, int32_t style = kToolPushButton) {
  RuntimeObjectHeader* button = ObjectDefinitionNewInstance(ToolButtonClassDefinition());
  OwnedString text(StringFromLiteral(caption));
  // The button gets a reference of its own, as the local one ends with this function. The fields
  // are set directly, before the button joins a toolbar, so no setter runs.
  AsToolButton(button)->caption = StringAddRef(&text.s);
  AsToolButton(button)->style = style;
  return button;
}

RuntimeObjectHeader* NewMenuWithRows(const std::vector<const char*>& rows) {
  RuntimeObjectHeader* menu = ObjectDefinitionNewInstance(MenuItemClassDefinition());
  for (const char* row : rows) {
    RuntimeObjectHeader* item = ObjectDefinitionNewInstance(MenuItemClassDefinition());
    OwnedString text(StringFromLiteral(row));
    RuntimeMenuItemTextSetter(item, 0, text.s);
    RuntimeMenuItemAppend(menu, item);
    // The menu must hold its own reference from the append on, since the local one ends here and
    // the rows are used later.
    RuntimeUnlockObject(item);
  }
  return menu;
}

class ToolbarTest : public ControlWindowTest {
 protected:
  void SetUp() override {
    ControlWindowTest::SetUp();
    Fired().clear();
  }
  void TearDown() override {
    ControlWindowTest::TearDown();
    // The window and its controls are torn down first; the test's references keep the items alive
    // until then.
    for (RuntimeObjectHeader* item : items_) RuntimeUnlockObject(item);
  }

  RuntimeObjectHeader* Toolbar() {
    // Created at the first request. Tests call this before OpenWindow so that the toolbar is there
    // when the window opens; controls_ owns the reference and toolbar_ merely points to it.
    if (!toolbar_) {
      controls_.push_back(NewControlOfClass(ToolbarClass(), "Toolbar1", Rect{0, 0, 0, 0}));
      toolbar_ = controls_.back();
    }
    return toolbar_;
  }
  RuntimeObjectHeader* Keep(RuntimeObjectHeader* item) {
    items_.push_back(item);
    return item;
  }
  RuntimeObjectHeader* Append(RuntimeObjectHeader* item) {
    // The test's reference stays in items_, so an item can still be inspected after its removal
    // from the toolbar.
    ToolbarAppendItem(Toolbar(), Keep(item));
    return item;
  }
  GtkToolbar* Widget() { return GTK_TOOLBAR(AsControlObject(Toolbar())->pane->mWidget); }
  // The index counts tool items in the GTK toolbar, not entries of the item list. The widget is
  // borrowed and may be replaced when a button is rebuilt.
  GtkWidget* Shown(int32_t index) { return GTK_WIDGET(gtk_toolbar_get_nth_item(Widget(), index)); }
  void Pump() {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
  }
  bool Exposed() {
    // The height is zero until the toolbar has first been exposed, so a positive one tells that
    // layout is done.
    return RunMainLoopUntil([this] { return AsControlObject(Toolbar())->pane->mHeight > 0; });
  }

  RuntimeObjectHeader* toolbar_ = nullptr;
  std::vector<RuntimeObjectHeader*> items_;
};

TEST_F(ToolbarTest, ItemIndexesOutsideTheListGiveNilAndRemoveNothing) {
  Append(ObjectDefinitionNewInstance(ToolItemClassDefinition()));
  Append(NewButton("B"));
  // With two items the valid indexes are 0 and 1, so 2 is the first one past the end.
  for (int32_t index : {-1, 2, 1000}) {
    EXPECT_EQ(nullptr, ToolbarGetItem(Toolbar(), index)) << index;
    ToolbarRemoveItem(Toolbar(), index);
  }
  EXPECT_EQ(2, ToolbarItemCount(Toolbar()));
}

TEST_F(ToolbarTest, InsertPastTheEndAppends) {
  Append(NewButton("A"));
  RuntimeObjectHeader* last = Keep(NewButton("Z"));
  // The list has one item, so 99 is cut to 1, where the item is found next.
  ToolbarInsertItem(Toolbar(), 99, last);
  RuntimeObjectHeader* item = ToolbarGetItem(Toolbar(), 1);
  EXPECT_EQ(last, item);
  RuntimeUnlockObject(item);
}

TEST_F(ToolbarTest, PlainToolItemIsCountedAndReturnedButShowsNothing) {
  Toolbar();
  OpenWindow();
  RuntimeObjectHeader* plain = Append(ObjectDefinitionNewInstance(ToolItemClassDefinition()));
  Append(NewButton("Go"));
  EXPECT_EQ(2, ToolbarItemCount(Toolbar()));
  RuntimeObjectHeader* first = ToolbarGetItem(Toolbar(), 0);
  EXPECT_EQ(plain, first);
  RuntimeUnlockObject(first);
  EXPECT_EQ(1, gtk_toolbar_get_n_items(Widget()));
  // Index 1 in the item list is "Go", whose widget is number 0 as the plain item has none.
  // Removing it must translate between the two: no widgets remain, but one item does.
  ToolbarRemoveItem(Toolbar(), 1);
  EXPECT_EQ(0, gtk_toolbar_get_n_items(Widget()));
  EXPECT_EQ(1, ToolbarItemCount(Toolbar()));
}

TEST_F(ToolbarTest, StylesMakeTheirToolItems) {
  Toolbar();
  OpenWindow();
  Append(NewButton("Push"));
  Append(NewButton("", kToolSeparator));
  Append(NewButton("Toggle", kToolToggleButton));
  Append(NewButton("Menu", kToolDropDownButton));
  Append(NewButton("", kToolSpace));
  Append(NewButton("", kToolFlexibleSpace));
  ASSERT_EQ(6, gtk_toolbar_get_n_items(Widget()));
  // The exact type name is compared because toggle and menu buttons derive from GtkToolButton and
  // would pass a plain type check.
  EXPECT_STREQ("GtkToolButton", G_OBJECT_TYPE_NAME(Shown(0)));
  EXPECT_TRUE(gtk_separator_tool_item_get_draw(GTK_SEPARATOR_TOOL_ITEM(Shown(1))));
  EXPECT_TRUE(GTK_IS_TOGGLE_TOOL_BUTTON(Shown(2)));
  EXPECT_TRUE(GTK_IS_MENU_TOOL_BUTTON(Shown(3)));
  // Both kinds of space are separators that are not drawn; expanding is what tells the flexible
  // one from the fixed one.
  EXPECT_FALSE(gtk_separator_tool_item_get_draw(GTK_SEPARATOR_TOOL_ITEM(Shown(4))));
  EXPECT_FALSE(gtk_tool_item_get_expand(GTK_TOOL_ITEM(Shown(4))));
  EXPECT_TRUE(gtk_tool_item_get_expand(GTK_TOOL_ITEM(Shown(5))));
  EXPECT_STREQ("Push", gtk_tool_button_get_label(GTK_TOOL_BUTTON(Shown(0))));
}

TEST_F(ToolbarTest, ClickAndToggleFireActionAndTheToggleSetsPushed) {
  Toolbar();
  OpenWindow();
  Append(NewButton("Push"));
  RuntimeObjectHeader* toggle = Append(NewButton("Toggle", kToolToggleButton));
  // The tool item is a container; the click has to go to the real button inside it.
  gtk_button_clicked(GTK_BUTTON(gtk_bin_get_child(GTK_BIN(Shown(0)))));
  // Changing the widget stands for the user's click, so it fires Action and updates the item.
  // Setting the item's Pushed value, in the next test, goes the other way and fires nothing.
  gtk_toggle_tool_button_set_active(GTK_TOGGLE_TOOL_BUTTON(Shown(1)), TRUE);
  EXPECT_EQ((std::vector<std::string>{"Action Push", "Action Toggle"}), Fired());
  EXPECT_TRUE(ToolButtonPushedGetter(toggle, 0));
}

TEST_F(ToolbarTest, PushedReachesOnlyAToggleButtonAndFiresNothing) {
  Toolbar();
  OpenWindow();
  RuntimeObjectHeader* push = Append(NewButton("Push"));
  RuntimeObjectHeader* toggle = Append(NewButton("Toggle", kToolToggleButton));
  GtkWidget* pushWidget = Shown(0);
  ToolButtonPushedSetter(push, 0, true);
  ToolButtonPushedSetter(toggle, 0, true);
  EXPECT_TRUE(ToolButtonPushedGetter(push, 0));
  // The same widget shows that a push button stores the value without being rebuilt.
  EXPECT_EQ(pushWidget, Shown(0));
  EXPECT_TRUE(gtk_toggle_tool_button_get_active(GTK_TOGGLE_TOOL_BUTTON(Shown(1))));
  EXPECT_TRUE(Fired().empty());
}

TEST_F(ToolbarTest, CaptionChangeRebuildsTheButtonAtItsPlace) {
  Toolbar();
  OpenWindow();
  Append(NewButton("A"));
  RuntimeObjectHeader* middle = Append(NewButton("B"));
  Append(NewButton("C"));
  GtkWidget* before = Shown(1);
  OwnedString caption(StringFromLiteral("Bee"));
  ToolButtonCaptionSetter(middle, 0, caption.s);
  ASSERT_EQ(3, gtk_toolbar_get_n_items(Widget()));
  // A different pointer at the same index proves a rebuild in place; the count of 3 above shows
  // that the old widget is gone.
  EXPECT_NE(before, Shown(1));
  EXPECT_STREQ("Bee", gtk_tool_button_get_label(GTK_TOOL_BUTTON(Shown(1))));
  RuntimeObjectHeader* item = ToolbarGetItem(Toolbar(), 1);
  EXPECT_EQ(middle, item);
  RuntimeUnlockObject(item);
}

TEST_F(ToolbarTest, DropDownChoiceReportsTheButtonWhoseMenuShowedLast) {
  Toolbar();
  OpenWindow();
  RuntimeObjectHeader* first = Append(NewButton("First", kToolDropDownButton));
  RuntimeObjectHeader* second = Append(NewButton("Second", kToolDropDownButton));
  // Both buttons share one menu, so the row chosen cannot tell which button it belongs to; that
  // has to come from the last "show-menu".
  RuntimeObjectHeader* menu = Keep(NewMenuWithRows({"One", "Two"}));
  ToolButtonDropDownMenuSetter(first, 0, menu);
  ToolButtonDropDownMenuSetter(second, 0, menu);
  auto row = [this](int32_t button, int32_t index) {
    GtkWidget* shown = gtk_menu_tool_button_get_menu(GTK_MENU_TOOL_BUTTON(Shown(button)));
    GList* rows = gtk_container_get_children(GTK_CONTAINER(shown));
    auto* widget = GTK_MENU_ITEM(g_list_nth_data(rows, static_cast<guint>(index)));
    // Frees the list alone; the row still belongs to its menu.
    g_list_free(rows);
    return widget;
  };
  // Shown, then closed without a choice: nothing.
  g_signal_emit_by_name(Shown(0), "show-menu");
  EXPECT_TRUE(Fired().empty());
  g_signal_emit_by_name(Shown(1), "show-menu");
  // Row 1 of button 1 is "Two" under "Second". Had the first button's earlier showing not been
  // replaced, the event would name "First".
  gtk_menu_item_activate(row(1, 1));
  EXPECT_EQ((std::vector<std::string>{"DropDownMenuAction Second Two"}), Fired());
  // The choice ends the drop-down: a second choice without a menu shown fires nothing.
  gtk_menu_item_activate(row(0, 0));
  EXPECT_EQ(1u, Fired().size());
}

TEST_F(ToolbarTest, ContentTopGrowsByTheToolbarAfterItsFirstExposure) {
  Toolbar();
  OpenWindow();
  Append(NewButton("Tall"));
  // Taken before the exposure, while the toolbar's height does not count yet. With 25 here and a
  // height of 38, the top becomes 63.
  const int32_t before = WindowContentTop(View());
  ASSERT_TRUE(Exposed());
  const int32_t height = AsControlObject(Toolbar())->pane->mHeight;
  EXPECT_EQ(before + height, WindowContentTop(View()));
  EXPECT_EQ(height, AsControlObject(Toolbar())->bottom);
  GtkAllocation fixed;
  // GTK moves the content widget in a later layout pass, so the loop runs until it has arrived.
  // The result of the wait is ignored because the check below reports a wrong position.
  RunMainLoopUntil([&] {
    gtk_widget_get_allocation(View()->mWidget, &fixed);
    return fixed.y == WindowContentTop(View());
  });
  EXPECT_EQ(WindowContentTop(View()), fixed.y);
}

TEST_F(ToolbarTest, HiddenToolbarLeavesTheContentTop) {
  Toolbar();
  OpenWindow();
  Append(NewButton("Tall"));
  ASSERT_TRUE(Exposed());
  const int32_t shown = WindowContentTop(View());
  ControlVisibleSetter(Toolbar(), 0, false);
  // Hiding takes the height off again, 63 - 38 = 25, which relies on the pane keeping its measured
  // height while hidden.
  EXPECT_EQ(shown - AsControlObject(Toolbar())->pane->mHeight, WindowContentTop(View()));
}

// An older GTK+ without tool items: buttons and spaces still show, and clicks still fire.
TEST_F(ToolbarTest, WithoutToolItemsButtonsGoInThroughTheOlderCalls) {
  // Must come before the toolbar is made, so that everything built in this test meets the missing
  // symbol; the guard ends with the test.
  ScopedGtkSymbolHiding hidden{"gtk_tool_button_new"};
  Toolbar();
  OpenWindow();
  Append(NewButton("Old"));
  Append(NewButton("", kToolSpace));
  Append(NewButton("Older"));
  // The older calls rule out asking the toolbar for its tool items; a space has no widget.
  auto children = [this] {
    GList* list = gtk_container_get_children(GTK_CONTAINER(Widget()));
    std::vector<GtkWidget*> widgets;
    for (GList* child = list; child; child = child->next) widgets.push_back(GTK_WIDGET(child->data));
    g_list_free(list);
    return widgets;
  };
  ASSERT_EQ(2u, children().size());
  // Index 1 is the space. The items go from 3 to 2, while the two button widgets must stay.
  ToolbarRemoveItem(Toolbar(), 1);
  ASSERT_EQ(2u, children().size());
  EXPECT_EQ(2, ToolbarItemCount(Toolbar()));
  GtkWidget* button = children()[1];
  // The child may be a wrapper around the button, so the test steps inside when it is not a button
  // itself.
  if (GTK_IS_BIN(button) && !GTK_IS_BUTTON(button)) button = gtk_bin_get_child(GTK_BIN(button));
  ASSERT_TRUE(GTK_IS_BUTTON(button));
  gtk_button_clicked(GTK_BUTTON(button));
  // "Older" moved from item index 2 to 1 with the removal, and its click must still report the
  // right item.
  EXPECT_EQ((std::vector<std::string>{"Action Older"}), Fired());
}

}  // namespace
}  // namespace kq::test
