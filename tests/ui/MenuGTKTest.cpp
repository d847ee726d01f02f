/*
 * Checks the GTK side of menus: reading shortcut texts, the widgets and accelerators made for an
 * item, and matching key presses against a window's bar. An item has one model, and each menu or
 * bar that holds the item shows its own copy of that model with its own widget. The tests
 * therefore change an item through the Runtime setters and read the effect from the copies. The
 * last fixture clones a whole bar and attaches it to a window, since shortcuts are looked up by
 * window.
 */
#include <gdk/gdkkeysyms.h>

#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "ui/MenuShortcuts.h"
#include "ui/Window.h"
#include "ui/XMenuGTKShortcuts.h"

namespace kq {
namespace {

using namespace test;

// Each text is read three ways: as the name to display, as a keyval and as modifier bits. A lone
// letter gets Control by default, so "A" means Ctrl+A, while a lone function key such as F5 gets
// no modifier. Both + and - separate the parts, yet the last - in "Ctrl+-" is the key itself. Cmd,
// Command and MenuModifier all become Control, and AlternateMenuModifier becomes Control with
// Shift.
TEST(MenuShortcutTextTest, KeyNameKeyvalAndModifiers) {
  const struct {
    const char* text;
    const char* keyName;
    uint32_t keyval;
    uint32_t modifiers;
  } cases[] = {
      {"", "", 0, 0},
      {"A", "A", 'A', kShortcutControl},
      {"Ctrl+-", "-", '-', kShortcutControl},
      {"Shift+Ctrl+Return", "Enter", GDK_Return, kShortcutShift | kShortcutControl},
      {"Cmd-PgDn", "Page Down", GDK_Page_Down, kShortcutControl},
      {"Option-LeftArrow", "Left Arrow", GDK_Left, kShortcutAlt},
      {"Alt+F4", "F4", GDK_F4, kShortcutAlt},
      {"Ctrl+F12", "F12", GDK_F12, kShortcutControl},
      {"MenuModifier+bsp", "Bksp", GDK_BackSpace, kShortcutControl},
      {"AlternateMenuModifier+S", "S", 'S', kShortcutControl | kShortcutShift},
      {"Shft-Escape", "Esc", GDK_Escape, kShortcutShift},
      {"Control+Del", "Del", GDK_Delete, kShortcutControl},
      {"Command+Tab", "Tab", 'T', kShortcutControl},
      {"F5", "F5", GDK_F5, 0},
  };
  for (const auto& c : cases) {
    OwnedString text(MakeString(c.text));
    OwnedString keyName(ShortcutKeyName(text.s));
    EXPECT_EQ(c.keyName, BytesOf(keyName.s)) << c.text;
    EXPECT_EQ(c.keyval, ShortcutKeyval(text.s)) << c.text;
    EXPECT_EQ(c.modifiers, ShortcutModifiers(text.s)) << c.text;
  }
}

TEST(MenuShortcutTextTest, ModifierWordsBecomeGdkBits) {
  // A bit without a counterpart is dropped, so 0x100 gives 0. Bits combine: 0x1200 is 0x1000 and
  // 0x200 together and gives both Shift and Control.
  EXPECT_EQ(0u, ShortcutModifiersOfWord(0x100));
  EXPECT_EQ(kShortcutShift | kShortcutControl, ShortcutModifiersOfWord(0x1200));
  EXPECT_EQ(kShortcutAlt, ShortcutModifiersOfWord(0x800));
}

int32_t Action(RuntimeObjectHeader* item) {
  Calls().push_back("Action " + NameOf(item));
  return 1;
}

class MenuGTKTest : public MenuTest {
 protected:
  // The copy that the menu shows for its child i.
  static XMenuGTK* Shown(RuntimeObjectHeader* menu, int32_t i) { return ModelOf(menu)->ChildCopyAt(i); }

  // Returns the label as it was set, mnemonic underscores included, so tests can check how & and _
  // were converted.
  static std::string Label(XMenuGTK* copy) {
    return gtk_label_get_label(GTK_LABEL(gtk_bin_get_child(GTK_BIN(copy->ItemWidget()))));
  }

  static void SetText(RuntimeObjectHeader* item, const char* text) {
    OwnedString value(MakeString(text));
    RuntimeMenuItemTextSetter(item, 0, value.s);
  }

  static void SetKey(RuntimeObjectHeader* item, const char* key) {
    OwnedString value(MakeString(key));
    RuntimeMenuItemCommandKeySetter(item, 0, value.s);
  }

  // Counts the entries for exactly this key and these modifiers, so 0 means the accelerator is
  // gone and 2 would mean it was bound twice. GTK keeps letters in lower case, which is why Ctrl+G
  // is looked up as 'g'.
  static uint32_t AcceleratorCount(guint keyval, uint32_t modifiers) {
    guint count = 0;
    gtk_accel_group_query(MenuAccelGroup(), keyval, static_cast<GdkModifierType>(modifiers), &count);
    return count;
  }
};

TEST_F(MenuGTKTest, ADashMakesASeparatorAndOtherTextMakesItAnItemAgain) {
  OwnedObject menu(NewMenuItem()), item(NewMenuItem("Cut", "EditCut"));
  SetActionHandler(item.get(), reinterpret_cast<void*>(&Action));
  RuntimeMenuItemAppend(menu.get(), item.get());
  SetText(item.get(), "-");
  EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(Shown(menu.get(), 0)->ItemWidget()));
  EXPECT_TRUE(Shown(menu.get(), 0)->IsSeparator());
  SetText(item.get(), "C&ut_");
  // A separator and a normal item are different widget types, so the text change replaces the
  // widget. The copy is fetched again, and the checks below make sure that the new widget sits in
  // the same submenu and still triggers the action.
  XMenuGTK* shown = Shown(menu.get(), 0);
  ASSERT_TRUE(GTK_IS_IMAGE_MENU_ITEM(shown->ItemWidget()));
  EXPECT_EQ(GTK_WIDGET(ModelOf(menu.get())->SubmenuWidget()), gtk_widget_get_parent(shown->ItemWidget()));
  // The & marks the mnemonic and becomes _, while a literal _ is doubled so that GTK shows it:
  // "C&ut_" turns into "C_ut__".
  EXPECT_EQ("C_ut__", Label(shown));
  gtk_menu_item_activate(GTK_MENU_ITEM(shown->ItemWidget()));
  EXPECT_EQ(std::vector<std::string>{"Action EditCut"}, Calls());
}

TEST_F(MenuGTKTest, ACheckedItemShowsRoomForItsMark) {
  OwnedObject menu(NewMenuItem()), item(NewMenuItem("Ruler", "ViewRuler"));
  RuntimeMenuItemAppend(menu.get(), item.get());
  // The widget is fetched once, because checking an item only adds or removes its image and does
  // not replace the widget.
  GtkImageMenuItem* widget = GTK_IMAGE_MENU_ITEM(Shown(menu.get(), 0)->ItemWidget());
  EXPECT_EQ(nullptr, gtk_image_menu_item_get_image(widget));
  RuntimeMenuItemCheckedSetter(item.get(), 0, true);
  EXPECT_NE(nullptr, gtk_image_menu_item_get_image(widget));
  RuntimeMenuItemCheckedSetter(item.get(), 0, false);
  EXPECT_EQ(nullptr, gtk_image_menu_item_get_image(widget));
}

TEST_F(MenuGTKTest, TheCommandKeyBecomesAnAccelerator) {
  OwnedObject item(NewMenuItem("Go", "Go"));
  SetKey(item.get(), "Shift+Ctrl+Return");
  EXPECT_EQ(1u, AcceleratorCount(GDK_Return, GDK_SHIFT_MASK | GDK_CONTROL_MASK));
  SetKey(item.get(), "Ctrl+G");
  // A new key must take the place of the old one; otherwise both would trigger the item.
  EXPECT_EQ(0u, AcceleratorCount(GDK_Return, GDK_SHIFT_MASK | GDK_CONTROL_MASK));
  EXPECT_EQ(1u, AcceleratorCount('g', GDK_CONTROL_MASK));
  // Going to a separator and back makes a new widget. The accelerator must move to it and be there
  // exactly once.
  SetText(item.get(), "-");
  SetText(item.get(), "Go again");
  EXPECT_EQ(1u, AcceleratorCount('g', GDK_CONTROL_MASK));
  SetKey(item.get(), "Ctrl+H");
  // Shows that the binding made after the rebuild can still be removed.
  EXPECT_EQ(0u, AcceleratorCount('g', GDK_CONTROL_MASK));
}

TEST_F(MenuGTKTest, AppendingAChildClearsTheItemsShortcut) {
  OwnedObject item(NewMenuItem("Recent", "Recent")), child(NewMenuItem("One", "One"));
  SetKey(item.get(), "Ctrl+R");
  RuntimeMenuItemAppend(item.get(), child.get());
  // The stored key is cleared along with the accelerator, so a later rebuild of the widget has
  // nothing to bind again.
  EXPECT_EQ(nullptr, MenuOf(item.get())->mCommandKey);
  EXPECT_EQ(0u, AcceleratorCount('r', GDK_CONTROL_MASK));
  EXPECT_TRUE(ModelOf(item.get())->HasSubmenu());
}

TEST_F(MenuGTKTest, OneItemInTwoBarsHasTwoCopiesThatFollowItsText) {
  OwnedObject first(NewMenuBar()), second(NewMenuBar()), title(NewMenuItem("File", "File"));
  RuntimeMenuItemAppend(first.get(), title.get());
  RuntimeMenuItemAppend(second.get(), title.get());
  XMenuGTK* inFirst = Shown(first.get(), 0);
  XMenuGTK* inSecond = Shown(second.get(), 0);
  EXPECT_NE(inFirst, inSecond);
  // A copy leads back to the item's model through GetMaster, while its widget belongs to the bar
  // that shows it.
  EXPECT_EQ(ModelOf(title.get()), inFirst->GetMaster());
  EXPECT_EQ(GTK_WIDGET(ModelOf(first.get())->MenuBarWidget()), gtk_widget_get_parent(inFirst->ItemWidget()));
  SetText(title.get(), "&Archive");
  EXPECT_EQ("_Archive", Label(inFirst));
  EXPECT_EQ("_Archive", Label(inSecond));
  // From here on only inSecond is used: the first bar no longer shows the item, and the text
  // change must still reach the copy that is left.
  RuntimeMenuItemRemoveIndex(first.get(), 0);
  SetText(title.get(), "Files");
  EXPECT_EQ("Files", Label(inSecond));
}

TEST_F(MenuGTKTest, ChildrenAppendedLaterReachEveryCopy) {
  OwnedObject bar(NewMenuBar()), title(NewMenuItem("Edit", "Edit")), copy(NewMenuItem("Copy", "Copy"));
  // The title joins the bar while it is still empty, so the child appended next must also be added
  // to a copy that already exists.
  RuntimeMenuItemAppend(bar.get(), title.get());
  RuntimeMenuItemAppend(title.get(), copy.get());
  XMenuGTK* shownTitle = Shown(bar.get(), 0);
  // Stops the test here if the child did not arrive, because the next line uses the copy at index
  // 0.
  ASSERT_EQ(1, shownTitle->Count());
  EXPECT_EQ(GTK_WIDGET(shownTitle->SubmenuWidget()), gtk_widget_get_parent(shownTitle->ChildCopyAt(0)->ItemWidget()));
  EXPECT_EQ(GTK_WIDGET(shownTitle->SubmenuWidget()),
            gtk_menu_item_get_submenu(GTK_MENU_ITEM(shownTitle->ItemWidget())));
  RuntimeMenuItemRemoveItem(title.get(), copy.get());
  EXPECT_EQ(0, shownTitle->Count());
  // Only the test's own reference is left, so neither the menu nor its copies kept one.
  EXPECT_EQ(1, copy.get()->refCount);
}

TEST_F(MenuGTKTest, ADisabledTitleOfABarStaysSensitive) {
  OwnedObject bar(NewMenuBar()), title(NewMenuItem("Edit", "Edit")), item(NewMenuItem("Copy", "Copy"));
  RuntimeMenuItemAppend(bar.get(), title.get());
  RuntimeMenuItemAppend(title.get(), item.get());
  RuntimeMenuItemEnabledSetter(title.get(), 0, false);
  RuntimeMenuItemEnabledSetter(item.get(), 0, false);
  EXPECT_FALSE(MenuOf(title.get())->mEnabled);
  // The model is disabled, but the widget in the bar stays sensitive so that the menu can still be
  // opened. The item below it does turn insensitive.
  EXPECT_TRUE(gtk_widget_get_sensitive(Shown(bar.get(), 0)->ItemWidget()));
  EXPECT_FALSE(gtk_widget_get_sensitive(Shown(bar.get(), 0)->ChildCopyAt(0)->ItemWidget()));
  RuntimeMenuItemEnabledSetter(item.get(), 0, true);
  EXPECT_TRUE(MenuOf(title.get())->mEnabled);  // enabling an item enables its menu
}

TEST_F(MenuGTKTest, AHiddenItemJoinsHidden) {
  OwnedObject menu(NewMenuItem()), shown(NewMenuItem("A", "A")), hidden(NewMenuItem("B", "B"));
  // Hidden before it has a parent, so the copy made on insertion must take over the state.
  // Inserting at 0 moves A to index 1.
  RuntimeMenuItemVisibleSetter(hidden.get(), 0, false);
  RuntimeMenuItemAppend(menu.get(), shown.get());
  RuntimeMenuItemInsert(menu.get(), 0, hidden.get());
  EXPECT_FALSE(gtk_widget_get_visible(Shown(menu.get(), 0)->ItemWidget()));
  EXPECT_TRUE(gtk_widget_get_visible(Shown(menu.get(), 1)->ItemWidget()));
  RuntimeMenuItemVisibleSetter(hidden.get(), 0, true);
  EXPECT_TRUE(gtk_widget_get_visible(Shown(menu.get(), 0)->ItemWidget()));
}

// A window showing bar: Edit (Copy Ctrl+C disabled, Duplicate Ctrl+C, Paste Ctrl+V).
class MenuShortcutTest : public MenuGTKTest {
 protected:
  void SetUp() override {
    MenuGTKTest::SetUp();
    if (IsSkipped()) return;
    window_ = new Window(nullptr, Rect{100, 100, 200, 300}, kFrameDocument, true, nullptr, true, true, 0, true);
    bar_.object = NewMenuBar();
    edit_.object = NewMenuItem("Edit", "Edit");
    copy_.object = NewMenuItem("Copy", "Copy");
    duplicate_.object = NewMenuItem("Duplicate", "Duplicate");
    paste_.object = NewMenuItem("Paste", "Paste");
    for (RuntimeObjectHeader* item : {copy_.get(), duplicate_.get(), paste_.get()}) {
      SetActionHandler(item, reinterpret_cast<void*>(&Action));
      RuntimeMenuItemAppend(edit_.get(), item);
    }
    // Copy and Duplicate share Ctrl+C and Copy is disabled, so a match has to skip the first
    // candidate and go on to the second.
    SetKey(copy_.get(), "Ctrl+C");
    SetKey(duplicate_.get(), "Ctrl+C");
    SetKey(paste_.get(), "Ctrl+V");
    RuntimeMenuItemEnabledSetter(copy_.get(), 0, false);
    RuntimeMenuItemAppend(bar_.get(), edit_.get());
    // The clone is made once the tree is complete, and the test owns it. Later changes to the
    // items still reach it, as the test that disables Duplicate shows.
    shown_ = ModelOf(bar_.get())->Clone();
    shown_->AttachToWindow(window_);
  }
  // The attached menu goes before the window it is attached to. If SetUp was skipped both pointers
  // are still null, and deleting null does nothing.
  void TearDown() override {
    delete shown_;
    delete window_;
    MenuGTKTest::TearDown();
  }

  bool Press(const char* key, uint16_t modifiers) {
    OwnedString name(MakeString(key));
    return XMenuMatchShortcut(window_, name.s, modifiers);
  }

  Window* window_ = nullptr;
  XMenuGTK* shown_ = nullptr;
  OwnedObject bar_, edit_, copy_, duplicate_, paste_;
};

TEST_F(MenuShortcutTest, TheFirstEnabledMatchOfTheWindowsBarIsDispatched) {
  // The key name is compared without regard to case, so "c" finds Ctrl+C.
  EXPECT_TRUE(Press("c", kModifierControl));
  EXPECT_TRUE(Press("V", kModifierControl));
  // The modifiers must match exactly; an extra Shift is enough to miss Paste.
  EXPECT_FALSE(Press("V", kModifierControl | kModifierShift));
  EXPECT_FALSE(Press("X", kModifierControl));
  EXPECT_EQ((std::vector<std::string>{"Action Duplicate", "Action Paste"}), Calls());
}

TEST_F(MenuShortcutTest, ADisabledItemTakesNoShortcutAndOtherWindowsSeeNone) {
  // Now both items with Ctrl+C are disabled, so nothing is dispatched and the key counts as not
  // taken.
  RuntimeMenuItemEnabledSetter(duplicate_.get(), 0, false);
  EXPECT_FALSE(Press("C", kModifierControl));
  auto* other = new Window(nullptr, Rect{100, 100, 200, 300}, kFrameDocument, true, nullptr, true, true, 0, true);
  OwnedString paste(MakeString("V"));
  // The other window has no bar attached, so even Ctrl+V, which is enabled in the first window,
  // finds nothing.
  EXPECT_FALSE(XMenuMatchShortcut(other, paste.s, kModifierControl));
  delete other;
  EXPECT_TRUE(Calls().empty());
  // Attaching the bar must give the GTK window exactly one accelerator group.
  EXPECT_EQ(1, g_slist_length(gtk_accel_groups_from_object(G_OBJECT(window_->GetGtkWindow()))));
}

}  // namespace
}  // namespace kq
