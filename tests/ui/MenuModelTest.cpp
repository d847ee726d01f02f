/*
 * Checks the menu tree kept in memory: the defaults of a new item, lookup by name, inserting and
 * removing children, child storage and level-by-level iteration. The cases make items, mostly with
 * NewMenuItem, keep the test's own reference to each, and link them through the Menu that MenuOf
 * returns. ChildNames and the Record callback turn the resulting order into names that can be
 * compared. Misuse comes back by two routes, which the cases read separately: exceptions taken
 * from RecordRaises and assertion reports held by Asserts().
 */
#include <climits>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "support/AssertRecorder.h"
#include "ui/MenuTree.h"

namespace kq {
namespace {

using namespace test;

// Adds nothing to MenuTest but a suite name; the display check and the application object come
// from there.
class MenuModelTest : public MenuTest {};

// Reads mName and not the caption, so children need different names to be told apart.
std::vector<std::string> ChildNames(Menu* menu) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < menu->Count(); ++i) names.push_back(NameOf(menu->ChildObjectAt(i)));
  return names;
}

TEST_F(MenuModelTest, NewItemStartsOutsideArraysEnabledVisibleAndAutoEnabled) {
  // Made directly from the class definition because NewMenuItem calls SetText and SetName, which
  // would hide the untouched mText and mName.
  OwnedObject item(ObjectDefinitionNewInstance(MenuItemClassDefinition()));
  Menu* model = MenuOf(item.get());
  // 0 cannot mean "outside an array", since it is a real index, as the SetIndex(0) in the next
  // case shows.
  EXPECT_EQ(INT32_MIN, model->mIndex);
  EXPECT_EQ(nullptr, model->mText);
  EXPECT_EQ(nullptr, model->mName);
  EXPECT_EQ(0, model->Count());
  EXPECT_EQ(1, model->mEnabled);
  EXPECT_EQ(0, model->mChecked);
  EXPECT_EQ(1, model->mVisible);
  EXPECT_EQ(1, model->mAutoEnable);
  // The combined value is 0 only if all three style flags are 0.
  EXPECT_EQ(0, model->mBold | model->mItalic | model->mUnderline);
}

TEST_F(MenuModelTest, LookupWithoutIndexSkipsArrayMembers) {
  OwnedObject root(NewMenuItem());
  OwnedObject member(NewMenuItem("Recent", "FileRecent"));
  MenuOf(member.get())->SetIndex(0);
  MenuOf(root.get())->Append(member.get());
  // Lower case on purpose: the item is named "FileRecent", so finding it also shows that lookup
  // ignores case.
  OwnedString name(MakeString("filerecent"));
  EXPECT_EQ(nullptr, MenuLookup(MenuOf(root.get()), name.s, kMenuNoIndex));
  OwnedObject found(MenuLookup(MenuOf(root.get()), name.s, 0));
  EXPECT_EQ(member.get(), found.get());
}

TEST_F(MenuModelTest, LookupSearchesEachChildsSubtreeBeforeTheNextSibling) {
  OwnedObject root(NewMenuItem());
  OwnedObject file(NewMenuItem("File", "FileMenu"));
  OwnedObject nested(NewMenuItem("Close", "Twin"));
  OwnedObject sibling(NewMenuItem("Twin", "Twin"));
  MenuOf(file.get())->Append(nested.get());
  MenuOf(root.get())->Append(file.get());
  MenuOf(root.get())->Append(sibling.get());
  OwnedString name(MakeString("Twin"));
  // Both nested and sibling are named "Twin". The search goes into File and finds nested there; a
  // level-by-level search would answer sibling instead.
  OwnedObject found(MenuLookup(MenuOf(root.get()), name.s, kMenuNoIndex));
  EXPECT_EQ(nested.get(), found.get());
}

TEST_F(MenuModelTest, RemovingAnItemThatOccursTwiceRemovesBothAndTheirReferences) {
  OwnedObject root(NewMenuItem());
  OwnedObject twice(NewMenuItem("Twice", "Twice"));
  OwnedObject other(NewMenuItem("Other", "Other"));
  Menu* menu = MenuOf(root.get());
  menu->Append(twice.get());
  menu->Append(other.get());
  menu->Append(twice.get());
  // One reference belongs to the test and one to each of the two Append calls: 1 + 2 = 3. A single
  // Remove has to give back both of the menu's references.
  EXPECT_EQ(3, twice.get()->refCount);
  menu->Remove(twice.get());
  EXPECT_EQ(std::vector<std::string>{"Other"}, ChildNames(menu));
  EXPECT_EQ(1, twice.get()->refCount);
}

TEST_F(MenuModelTest, InsertAtTheCountAppendsAndAtZeroComesFirst) {
  OwnedObject root(NewMenuItem());
  OwnedObject a(NewMenuItem("A", "A")), b(NewMenuItem("B", "B")), c(NewMenuItem("C", "C"));
  Menu* menu = MenuOf(root.get());
  menu->Append(a.get());
  // Count() is 1 here, one past the last child, which Insert accepts and treats as an append: A,
  // B. Inserting C at 0 then shifts both.
  menu->Insert(b.get(), menu->Count());
  menu->Insert(c.get(), 0);
  EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), ChildNames(menu));
}

TEST_F(MenuModelTest, RemoveAtOutsideTheListRaisesAndKeepsTheChildren) {
  OwnedObject root(NewMenuItem());
  OwnedObject a(NewMenuItem("A", "A"));
  Menu* menu = MenuOf(root.get());
  menu->Append(a.get());
  // With one child only index 0 is valid, so -1 and 1 are the nearest wrong values on either side.
  for (int32_t index : {-1, 1}) {
    menu->RemoveAt(index);
    // Each pass expects exactly one exception, so Take must also clear what it hands over.
    const auto raised = RecordRaises::Take();
    ASSERT_EQ(1u, raised.size()) << index;
    EXPECT_EQ("OutOfBoundsException", raised[0].className);
  }
  EXPECT_EQ(std::vector<std::string>{"A"}, ChildNames(menu));
  EXPECT_EQ(nullptr, MenuChildAt(menu, 1));
  EXPECT_EQ("OutOfBoundsException", RecordRaises::Take().at(0).className);
}

TEST_F(MenuModelTest, AChildThatIsNoMenuItemIsReportedAndLeftOut) {
  OwnedObject root(NewMenuItem());
  OwnedObject bare(NewMenuItem());
  MenuItemFinalizer(bare.get());  // the model goes, the object stays
  Menu* menu = MenuOf(root.get());
  menu->Append(nullptr);
  menu->Insert(bare.get(), 0);
  // Append fails on the null pointer itself and Insert on the object whose model is gone, so the
  // reports stand in call order with different conditions.
  ASSERT_EQ(2u, Asserts().reports.size());
  EXPECT_EQ("kid", Asserts().reports[0].condition);
  EXPECT_EQ("kid->mImp", Asserts().reports[1].condition);
  EXPECT_EQ(0, menu->Count());
}

TEST_F(MenuModelTest, ChildStorageGrowsByItsCapacityAndShrinksWhenMostlyEmpty) {
  OwnedObject root(NewMenuItem());
  Menu* menu = MenuOf(root.get());
  std::vector<RuntimeObjectHeader*> items;
  for (int i = 0; i < 33; ++i) {
    // The vector keeps the reference from NewMenuItem, so items survive removal from the menu
    // until the loop at the end unlocks them.
    items.push_back(NewMenuItem());
    menu->Append(items.back());
    if (i == 15) {
      EXPECT_EQ(16u, menu->ChildCapacity());
    }
    if (i == 16) {
      EXPECT_EQ(32u, menu->ChildCapacity());
    }
  }
  // Capacity doubles when an append finds it full: 16 holds until the 17th child, 32 until the
  // 33rd.
  EXPECT_EQ(64u, menu->ChildCapacity());
  for (int count = 32; count >= 21; --count) {
    menu->RemoveAt(0);
    // Here count is the number of children left. From 32 down to 22 the capacity stays 64; at 21
    // it halves to 32, so it does not shrink as soon as half is free.
    EXPECT_EQ(count > 21 ? 64u : 32u, menu->ChildCapacity()) << count;
  }
  while (menu->Count()) menu->RemoveAt(0);
  // 16 is the floor, kept even by an empty menu.
  EXPECT_EQ(16u, menu->ChildCapacity());
  for (RuntimeObjectHeader* item : items) RuntimeUnlockObject(item);
}

// Iteration callback: data is the vector of names. The item is recorded before the answer is
// given, so "Stop" itself still appears in the list.
bool Record(RuntimeObjectHeader* item, void* data) {
  auto* names = static_cast<std::vector<std::string>*>(data);
  names->push_back(NameOf(item));
  return NameOf(item) != "Stop";
}

// Root: A (A1, A2 (A21)), B (B1).
TEST_F(MenuModelTest, IterationGoesLevelByLevel) {
  OwnedObject root(NewMenuItem());
  OwnedObject a(NewMenuItem("A", "A")), a1(NewMenuItem("A1", "A1")), a2(NewMenuItem("A2", "A2"));
  OwnedObject a21(NewMenuItem("A21", "A21")), b(NewMenuItem("B", "B")), b1(NewMenuItem("B1", "B1"));
  MenuOf(a2.get())->Append(a21.get());
  MenuOf(a.get())->Append(a1.get());
  MenuOf(a.get())->Append(a2.get());
  MenuOf(b.get())->Append(b1.get());
  MenuOf(root.get())->Append(a.get());
  MenuOf(root.get())->Append(b.get());
  // Taken after the appends, so it already counts the parent's reference and only a change made by
  // the iteration would show.
  const int32_t references = a2.get()->refCount;
  std::vector<std::string> names;
  MenuTreeIterate(MenuOf(root.get()), &Record, &names);
  EXPECT_EQ((std::vector<std::string>{"A", "B", "A1", "A2", "B1", "A21"}), names);
  EXPECT_EQ(references, a2.get()->refCount);  // queued items were held, and given back
}

TEST_F(MenuModelTest, IterationStopsAtTheFirstFalseAndNeedsACallback) {
  OwnedObject root(NewMenuItem());
  OwnedObject stop(NewMenuItem("Stop", "Stop")), after(NewMenuItem("After", "After"));
  OwnedObject inner(NewMenuItem("Inner", "Inner"));
  MenuOf(stop.get())->Append(inner.get());
  std::vector<std::string> names;
  // The root has no children yet, and the empty result shows that the root itself is not passed to
  // the callback.
  MenuTreeIterate(MenuOf(root.get()), &Record, &names);
  EXPECT_TRUE(names.empty());
  MenuOf(root.get())->Append(stop.get());
  MenuOf(root.get())->Append(after.get());
  MenuTreeIterate(MenuOf(root.get()), &Record, &names);
  // Neither the next sibling, After, nor the child, Inner, is visited once the callback answers
  // false.
  EXPECT_EQ(std::vector<std::string>{"Stop"}, names);
  MenuTreeIterate(MenuOf(root.get()), nullptr, nullptr);
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("You didn't specify a callback to call for iterating over menu items", Asserts().reports[0].message);
}

TEST_F(MenuModelTest, ChildByNameComparesEachNameBeforeItsCaption) {
  OwnedObject root(NewMenuItem());
  OwnedObject first(NewMenuItem("Edit", "EditMenu")), second(NewMenuItem("Other", "Edit"));
  MenuOf(root.get())->Append(first.get());
  MenuOf(root.get())->Append(second.get());
  OwnedString edit(MakeString("EDIT")), missing(MakeString("View"));
  // "EDIT" matches the caption of first and the name of second, ignoring case. First wins because
  // each child is checked on both before the next one; comparing all names first would find
  // second.
  OwnedObject byCaption(MenuChildNamed(MenuOf(root.get()), edit.s));
  EXPECT_EQ(first.get(), byCaption.get());
  EXPECT_EQ(nullptr, MenuChildNamed(MenuOf(root.get()), missing.s));
}

}  // namespace
}  // namespace kq
