/*
 * Checks the functions through which the runtime uses MenuItem and MenuBar objects: properties,
 * the list of children, lookups by name and the installing of clones. The tests call them as the
 * runtime would, with an object header first, and then look at the model behind the object, at the
 * names of its children or at reference counts. Misuse shows up in two separate ways: nil
 * receivers and bad indexes raise runtime exceptions, which RecordRaises collects, while broken
 * internal conditions are reported as asserts, which Asserts() collects.
 */
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "kernel/loader/RelocEntry.h"
#include "support/AssertRecorder.h"

namespace kq {
namespace {

using namespace test;

class MenuItemClassTest : public MenuTest {};

// Lists the names in child order, so one comparison covers the members, their order and their
// number.
std::vector<std::string> ChildNames(RuntimeObjectHeader* item) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < MenuOf(item)->Count(); ++i) names.push_back(NameOf(MenuOf(item)->ChildObjectAt(i)));
  return names;
}

TEST_F(MenuItemClassTest, ANilReceiverRaisesNilObjectException) {
  OwnedString name(MakeString("X"));
  OwnedObject item(NewMenuItem());
  // Each call is paired with a label for the failure message. Besides raising, a getter must still
  // return an empty value: null, 0 or false.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"TextGetter", [] { EXPECT_EQ(nullptr, RuntimeMenuItemTextGetter(nullptr, 0)); }},
      {"IndexGetter", [] { EXPECT_EQ(0, RuntimeMenuItemIndexGetter(nullptr, 0)); }},
      {"CheckedSetter", [] { RuntimeMenuItemCheckedSetter(nullptr, 0, true); }},
      {"BoldGetter", [] { EXPECT_FALSE(RuntimeMenuItemBoldGetter(nullptr, 0)); }},
      {"UnderlineSetter", [] { RuntimeMenuItemUnderlineSetter(nullptr, 0, true); }},
      {"AutoEnableGetter", [] { EXPECT_FALSE(RuntimeMenuItemAutoEnableGetter(nullptr, 0)); }},
      {"EnabledIconGetter", [] { EXPECT_EQ(nullptr, RuntimeMenuItemEnabledIconGetter(nullptr, 0)); }},
      {"DisabledIconSetter", [] { RuntimeMenuItemDisabledIconSetter(nullptr, 0, nullptr); }},
      {"CommandKeySetter", [&] { RuntimeMenuItemCommandKeySetter(nullptr, 0, name.s); }},
      {"Count", [] { EXPECT_EQ(0, RuntimeMenuItemCount(nullptr)); }},
      {"Item", [] { EXPECT_EQ(nullptr, RuntimeMenuItemItem(nullptr, 0)); }},
      {"Append", [&] { RuntimeMenuItemAppend(nullptr, item.get()); }},
      {"RemoveByName", [&] { RuntimeMenuItemRemoveByName(nullptr, name.s); }},
      {"Swap", [&] { RuntimeMenuItemSwap(nullptr, name.s, item.get()); }},
      {"LookupArray", [&] { EXPECT_EQ(nullptr, RuntimeMenuItemLookupArray(nullptr, name.s, 0)); }},
      {"Close", [] { RuntimeCloseMenuItem(nullptr); }},
      {"Enable", [] { RuntimeEnableMenu(nullptr); }},
  };
  for (const auto& call : calls) {
    call.second();
    // Take empties the record, so exactly one exception is expected for each call.
    const auto raised = RecordRaises::Take();
    ASSERT_EQ(1u, raised.size()) << call.first;
    EXPECT_EQ("NilObjectException", raised[0].className) << call.first;
  }
  // A nil receiver is an error of the running program and must not be reported as a broken
  // internal condition as well.
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST_F(MenuItemClassTest, AReceiverWithoutItsModelIsReported) {
  OwnedObject item(NewMenuItem());
  // The finalizer takes the model away but leaves the object header usable, which gives a receiver
  // that is not nil yet has nothing behind it.
  MenuItemFinalizer(item.get());
  EXPECT_EQ(0, RuntimeMenuItemCount(item.get()));
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("self->mImp", Asserts().reports[0].condition);
}

TEST_F(MenuItemClassTest, InsertAcceptsIndexesUpToTheCount) {
  OwnedObject menu(NewMenuItem()), a(NewMenuItem("A", "A")), b(NewMenuItem("B", "B")), c(NewMenuItem("C", "C"));
  RuntimeMenuItemAppend(menu.get(), a.get());
  // The menu has one child, so index 1 equals the count and appends. With two children, index 3 is
  // then one too far, since 2 would be the last one accepted.
  RuntimeMenuItemInsert(menu.get(), 1, b.get());
  RuntimeMenuItemInsert(menu.get(), 3, c.get());
  EXPECT_EQ("OutOfBoundsException", RecordRaises::Take().at(0).className);
  RuntimeMenuItemInsert(menu.get(), -1, c.get());
  EXPECT_EQ("OutOfBoundsException", RecordRaises::Take().at(0).className);
  // Nil children are ignored: the list stays at A and B and no assert is reported.
  RuntimeMenuItemInsert(menu.get(), 0, nullptr);
  RuntimeMenuItemAppend(menu.get(), nullptr);
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), ChildNames(menu.get()));
  EXPECT_TRUE(Asserts().reports.empty());
}

TEST_F(MenuItemClassTest, KeyboardShortcutAndCommandKeyNameOneText) {
  std::vector<const InstanceVariable*> keys;
  // Walks the linked list of the class's variables and picks out the two names under test.
  for (const InstanceVariable* p = ObjectDefinitionGetIvars(MenuItemClassDefinition()); p; p = p->next) {
    const std::string name = BytesOf(p->name);
    if (name == "CommandKey" || name == "KeyboardShortcut") keys.push_back(p);
  }
  ASSERT_EQ(2u, keys.size());
  // Both names carry the same accessor functions, so they are two names for one stored text and
  // cannot drift apart.
  EXPECT_EQ(keys[0]->getter, keys[1]->getter);
  EXPECT_EQ(keys[0]->setter, keys[1]->setter);
  OwnedObject item(NewMenuItem());
  OwnedString key(MakeString("Ctrl+K"));
  using Setter = void (*)(RuntimeObjectHeader*, int32_t, TULOstring);
  using Getter = TULOstring (*)(RuntimeObjectHeader*, int32_t);
  // Writes through one name and reads through the other. The accessors are stored without a type,
  // so they must be cast to the exact signature before the call.
  reinterpret_cast<Setter>(keys[1]->setter)(item.get(), 0, key.s);
  OwnedString read(reinterpret_cast<Getter>(keys[0]->getter)(item.get(), 0));
  EXPECT_EQ("Ctrl+K", BytesOf(read.s));
}

TEST_F(MenuItemClassTest, PropertiesReadBackWhatWasSet) {
  OwnedObject item(NewMenuItem()), tag(NewMenuItem()), icon(NewMenuItem());
  OwnedString text(MakeString("Open")), name(MakeString("FileOpen"));
  RuntimeMenuItemTextSetter(item.get(), 0, text.s);
  RuntimeMenuItemNameSetter(item.get(), 0, name.s);
  RuntimeMenuItemIndexSetter(item.get(), 0, 7);
  RuntimeMenuItemTagSetter(item.get(), 0, tag.get());
  RuntimeMenuItemCheckedSetter(item.get(), 0, true);
  RuntimeMenuItemEnabledSetter(item.get(), 0, false);
  RuntimeMenuItemVisibleSetter(item.get(), 0, false);
  RuntimeMenuItemItalicsSetter(item.get(), 0, true);
  RuntimeMenuItemAutoEnableSetter(item.get(), 0, false);
  RuntimeMenuItemDisabledIconSetter(item.get(), 0, icon.get());
  // The getters hand out a reference that the caller must release, hence the owning wrappers
  // around the results.
  OwnedString readText(RuntimeMenuItemTextGetter(item.get(), 0)), readName(RuntimeMenuItemNameGetter(item.get(), 0));
  OwnedObject readTag(RuntimeMenuItemTagGetter(item.get(), 0));
  OwnedObject readIcon(RuntimeMenuItemDisabledIconGetter(item.get(), 0));
  EXPECT_EQ("Open", BytesOf(readText.s));
  EXPECT_EQ("FileOpen", BytesOf(readName.s));
  EXPECT_EQ(7, RuntimeMenuItemIndexGetter(item.get(), 0));
  EXPECT_EQ(tag.get(), readTag.get());
  EXPECT_EQ(icon.get(), readIcon.get());
  EXPECT_EQ(3, tag.get()->refCount);  // ours, the model's and the getter's
  EXPECT_TRUE(RuntimeMenuItemCheckedGetter(item.get(), 0));
  EXPECT_FALSE(RuntimeMenuItemEnabledGetter(item.get(), 0));
  EXPECT_FALSE(RuntimeMenuItemVisibleGetter(item.get(), 0));
  EXPECT_TRUE(RuntimeMenuItemItalicsGetter(item.get(), 0));
  // Bold was not set; a false here shows that setting Italics did not touch its neighbour.
  EXPECT_FALSE(RuntimeMenuItemBoldGetter(item.get(), 0));
  EXPECT_FALSE(RuntimeMenuItemAutoEnableGetter(item.get(), 0));
  RuntimeEnableMenu(item.get());
  EXPECT_TRUE(RuntimeMenuItemEnabledGetter(item.get(), 0));
}

TEST_F(MenuItemClassTest, ConstructorSetsTextThenTag) {
  OwnedObject item(NewMenuItem()), tag(NewMenuItem());
  OwnedString text(MakeString("Row"));
  MenuItemConstructor(item.get(), text.s, tag.get());
  EXPECT_EQ("Row", BytesOf(MenuOf(item.get())->mText));
  EXPECT_EQ(tag.get(), MenuOf(item.get())->mTag);
  // Closing an item leaves its text in place.
  RuntimeCloseMenuItem(item.get());
  EXPECT_EQ("Row", BytesOf(MenuOf(item.get())->mText));
}

TEST_F(MenuItemClassTest, LookupFindsNestedItemsOutsideArrays) {
  OwnedObject bar(NewMenuBar()), file(NewMenuItem("File", "FileMenu")), open(NewMenuItem("Open", "FileOpen"));
  OwnedObject recent(NewMenuItem("Recent", "FileRecent"));
  // An index makes the item a member of an array. The plain lookup passes such items by, and only
  // the array lookup with the same index 3 finds it.
  MenuOf(recent.get())->SetIndex(3);
  RuntimeMenuItemAppend(file.get(), open.get());
  RuntimeMenuItemAppend(file.get(), recent.get());
  RuntimeMenuItemAppend(bar.get(), file.get());
  OwnedString openName(MakeString("fileopen")), recentName(MakeString("FileRecent"));
  // The item lies two levels below the bar and its name is given in lower case, so the search goes
  // down into submenus and ignores case.
  OwnedObject found(RuntimeMenuItemLookup(bar.get(), openName.s));
  EXPECT_EQ(open.get(), found.get());
  EXPECT_EQ(nullptr, RuntimeMenuItemLookup(bar.get(), recentName.s));
  OwnedObject member(RuntimeMenuItemLookupArray(bar.get(), recentName.s, 3));
  EXPECT_EQ(recent.get(), member.get());
  // A nil name simply finds nothing.
  EXPECT_EQ(nullptr, RuntimeMenuItemLookupArray(bar.get(), nullptr, 3));
}

TEST_F(MenuItemClassTest, ChildFindsCaptionsWhileRemoveAndSwapCompareNamesOnly) {
  OwnedObject menu(NewMenuItem()), a(NewMenuItem("Alpha", "A")), b(NewMenuItem("Beta", "B"));
  OwnedObject swapped(NewMenuItem("Gamma", "G"));
  RuntimeMenuItemAppend(menu.get(), a.get());
  RuntimeMenuItemAppend(menu.get(), b.get());
  OwnedString alpha(MakeString("alpha")), beta(MakeString("Beta")), nameB(MakeString("b"));
  // "alpha" is the caption of the item named A, so Child must look at captions too, and without
  // regard to case.
  OwnedObject child(RuntimeMenuItemChild(menu.get(), alpha.s));
  EXPECT_EQ(a.get(), child.get());
  // "alpha" and "Beta" are captions and not names, so neither the removal nor the swap may change
  // the list.
  RuntimeMenuItemRemoveByName(menu.get(), alpha.s);
  RuntimeMenuItemSwap(menu.get(), beta.s, swapped.get());
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), ChildNames(menu.get()));
  // "b" matches the name B despite its case, and the new item takes over the same position.
  RuntimeMenuItemSwap(menu.get(), nameB.s, swapped.get());
  EXPECT_EQ((std::vector<std::string>{"A", "G"}), ChildNames(menu.get()));
  OwnedString nameA(MakeString("A"));
  RuntimeMenuItemRemoveByName(menu.get(), nameA.s);
  EXPECT_EQ(std::vector<std::string>{"G"}, ChildNames(menu.get()));
  // The swap gave back the menu's reference to the item it replaced.
  EXPECT_EQ(1, b.get()->refCount);
}

TEST_F(MenuItemClassTest, RemoveByIndexAndByItem) {
  OwnedObject menu(NewMenuItem()), a(NewMenuItem("A", "A")), b(NewMenuItem("B", "B"));
  RuntimeMenuItemAppend(menu.get(), a.get());
  RuntimeMenuItemAppend(menu.get(), b.get());
  // The same item is in the menu twice, at 0 and 2. With three children, index 3 is out of range.
  RuntimeMenuItemAppend(menu.get(), a.get());
  RuntimeMenuItemRemoveIndex(menu.get(), 3);
  EXPECT_EQ("OutOfBoundsException", RecordRaises::Take().at(0).className);
  // Removing by item takes out both entries and not just the first, which leaves B alone.
  RuntimeMenuItemRemoveItem(menu.get(), a.get());
  EXPECT_EQ(std::vector<std::string>{"B"}, ChildNames(menu.get()));
  RuntimeMenuItemRemoveIndex(menu.get(), 0);
  EXPECT_EQ(0, RuntimeMenuItemCount(menu.get()));
  // Each entry's reference was given back, so only the test's own is left.
  EXPECT_EQ(1, a.get()->refCount);
}

// Bar: Edit (Copy, Recent 0, Recent 1, Paste), File (Recent).
TEST_F(MenuItemClassTest, InstallCloneJoinsTheFirstRunOfSiblings) {
  OwnedObject bar(NewMenuBar()), edit(NewMenuItem("Edit", "EditMenu")), copy(NewMenuItem("Copy", "Copy"));
  OwnedObject recent0(NewMenuItem("r0", "Recent")), recent1(NewMenuItem("r1", "Recent"));
  OwnedObject paste(NewMenuItem("Paste", "Paste")), file(NewMenuItem("File", "FileMenu"));
  OwnedObject fileRecent(NewMenuItem("r", "Recent"));
  // The two items share a name and differ by index, which makes them an array. The Recent in File
  // is given no index.
  MenuOf(recent0.get())->SetIndex(0);
  MenuOf(recent1.get())->SetIndex(1);
  for (RuntimeObjectHeader* item : {copy.get(), recent0.get(), recent1.get(), paste.get()}) {
    RuntimeMenuItemAppend(edit.get(), item);
  }
  RuntimeMenuItemAppend(file.get(), fileRecent.get());
  RuntimeMenuItemAppend(bar.get(), file.get());
  RuntimeMenuItemAppend(bar.get(), edit.get());
  OwnedObject clone(NewMenuItem("r2", "recent"));
  MenuBarInstallClone(bar.get(), clone.get());
  // File comes first: its lone Recent (not in an array) takes the clone at its end.
  EXPECT_EQ((std::vector<std::string>{"Recent", "recent"}), ChildNames(file.get()));
  // The sibling in File had no index to count on from, so the clone starts at 0.
  EXPECT_EQ(0, MenuOf(clone.get())->mIndex);

  // A second bar holds only Edit, so the search can no longer stop at File and has to meet the
  // array.
  OwnedObject bar2(NewMenuBar());
  RuntimeMenuItemAppend(bar2.get(), edit.get());
  OwnedObject clone2(NewMenuItem("r2", "Recent"));
  MenuBarInstallClone(bar2.get(), clone2.get());
  EXPECT_EQ((std::vector<std::string>{"Copy", "Recent", "Recent", "Recent", "Paste"}), ChildNames(edit.get()));
  // The array fills positions 1 and 2, so the clone goes to position 3, right behind it and before
  // Paste. Its index follows the last member's: 1 + 1 = 2.
  EXPECT_EQ(clone2.get(), MenuOf(edit.get())->ChildObjectAt(3));
  EXPECT_EQ(2, MenuOf(clone2.get())->mIndex);
}

TEST_F(MenuItemClassTest, InstallCloneWithoutSiblingsOrArgumentsInstallsNothing) {
  OwnedObject bar(NewMenuBar()), edit(NewMenuItem("Edit", "EditMenu")), copy(NewMenuItem("Copy", "Copy"));
  RuntimeMenuItemAppend(edit.get(), copy.get());
  RuntimeMenuItemAppend(bar.get(), edit.get());
  OwnedObject stranger(NewMenuItem("x", "Stranger"));
  MenuBarInstallClone(bar.get(), stranger.get());
  EXPECT_EQ(std::vector<std::string>{"Copy"}, ChildNames(edit.get()));
  // Without a sibling of the same name the clone is not installed, and no reference to it is kept.
  EXPECT_EQ(1, stranger.get()->refCount);
  MenuBarInstallClone(nullptr, stranger.get());
  MenuBarInstallClone(bar.get(), nullptr);
  // Each missing argument is reported under its own condition, the bar first because that call
  // came first.
  ASSERT_EQ(2u, Asserts().reports.size());
  EXPECT_EQ("menuBar", Asserts().reports[0].condition);
  EXPECT_EQ("installThis", Asserts().reports[1].condition);
}

TEST_F(MenuItemClassTest, MenuBarIsAMenuItemWithAMenuBarModel) {
  OwnedObject bar(NewMenuBar());
  EXPECT_TRUE(ModelOf(bar.get())->IsMenuBar());
  EXPECT_EQ(std::string("MenuItem"), BytesOf(MenuBarClassDefinition()->super->className));
  // The sizes and event numbers are written out, so a change to the object layout or to the
  // numbering of the hooks fails here.
  EXPECT_EQ(48u, MenuBarClassDefinition()->objectSize);
  EXPECT_EQ(24u, MenuBarInstallerClassDefinition()->objectSize);
  EXPECT_EQ(0, MenuItemActionHook()->eventNumber);
  EXPECT_EQ(1, MenuItemEnableMenuHook()->eventNumber);
}

TEST_F(MenuItemClassTest, ExportsAreFoundByName) {
  for (const char* name : {"RuntimeMenuItemCommandKeyGetter", "MenuBarInstallClone", "RuntimeMenuItemPopUp",
                           "MenuItemInitializer", "RuntimeMenuItemItalicsSetter", "enableMenuItems",
                           "RuntimeMenuReference"}) {
    // The functions are looked up by their exported names, so renaming one without its entry fails
    // here, with the name in the message.
    EXPECT_NE(nullptr, RelocEntryFindFirst(name)) << name;
  }
}

}  // namespace
}  // namespace kq
