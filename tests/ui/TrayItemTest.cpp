/*
 * Adds tray items to the tray and removes them again, checking the references and the GTK status
 * icon that each one holds. NewItem keeps the test's own reference to an item until TearDown, so a
 * count of 1 means that only the test holds it and 2 means that the tray does too. Tests that must
 * not depend on the desktop empty the shared table of status icon functions, and the fixture puts
 * the saved table back afterwards.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <vector>

#include "graphics/Picture.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/TrayItems.h"

namespace kq {
namespace {

using test::Asserts;
using test::BytesOf;
using test::MakeString;
using test::OwnedString;

TrayItemObject* AsTrayItem(RuntimeObjectHeader* item) { return reinterpret_cast<TrayItemObject*>(item); }

class TrayItemTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
    // The table is shared by the whole program, so a copy is kept for TearDown to put back.
    saved_ = TrayStatusIconFunctions();
  }
  void TearDown() override {
    // The tray lets go of its items before the test's references are released, and the table is
    // restored last, so removal runs with the table the test was using.
    RemoveAllTrayItems();
    for (RuntimeObjectHeader* item : items_) RuntimeUnlockObject(item);
    TrayStatusIconFunctions() = saved_;
  }
  // The new item's first reference belongs to items_. A test that releases an item itself must
  // also take it out of the vector, or TearDown releases it twice.
  RuntimeObjectHeader* NewItem() {
    items_.push_back(ObjectDefinitionNewInstance(TrayItemClassDefinition()));
    return items_.back();
  }
  // A status icon as if the item were installed, with one more reference for the test.
  static GtkStatusIcon* GiveStatusIcon(RuntimeObjectHeader* item) {
    // The item takes over the reference that comes with the new icon. With the extra one the count
    // is 2, so a reading of 1 later shows that the item dropped its own and the test can still
    // look at the icon.
    GtkStatusIcon* icon = gtk_status_icon_new();
    g_object_ref(icon);
    AsTrayItem(item)->mStatusIcon = icon;
    return icon;
  }
  static void WithoutStatusIcons() { TrayStatusIconFunctions() = StatusIconFunctions{}; }

  StatusIconFunctions saved_{};
  std::vector<RuntimeObjectHeader*> items_;
};

TEST_F(TrayItemTest, NewItemsAreEmptyAndNotInstalled) {
  RuntimeObjectHeader* item = NewItem();
  ASSERT_NE(nullptr, item);
  EXPECT_EQ(nullptr, AsTrayItem(item)->icon);
  EXPECT_EQ(nullptr, AsTrayItem(item)->helpTag);
  EXPECT_EQ(nullptr, TrayItemHandle(item));
  EXPECT_NE(nullptr, TrayItemActionHook());
}

TEST_F(TrayItemTest, IconAndHelpTagAreHeldByTheItem) {
  RuntimeObjectHeader* item = NewItem();
  RuntimeObjectHeader* picture = NewPictureWithDrawable(nullptr);
  OwnedString tag(MakeString("Backups"));
  TrayItemSetPicture(item, 0, picture);
  TrayItemSetHelpTag(item, 0, tag.s);
  EXPECT_EQ(picture, AsTrayItem(item)->icon);
  // One reference is the test's and one is the item's.
  EXPECT_EQ(2, picture->refCount);
  EXPECT_EQ("Backups", BytesOf(AsTrayItem(item)->helpTag));
  TrayItemSetPicture(item, 0, nullptr);
  EXPECT_EQ(1, picture->refCount) << "the replaced icon is released";
  TrayItemSetPicture(item, 0, picture);
  // The item now holds the only reference to the picture, so releasing the item releases both.
  RuntimeUnlockObject(picture);
  RuntimeUnlockObject(item);
  // The item is already gone, so TearDown must not find it here.
  items_.clear();
  EXPECT_EQ(1u, tag.s->count) << "the finalizer released the help tag";
}

TEST_F(TrayItemTest, NilItemsAreRefused) {
  EXPECT_FALSE(AddTrayItem(nullptr, nullptr));
  RemoveTrayItem(nullptr, nullptr);
  EXPECT_EQ(nullptr, TrayItemHandle(nullptr));
}

TEST_F(TrayItemTest, StatusIconsAreFoundInGTK) { EXPECT_TRUE(TrayItemAvailable()); }

TEST_F(TrayItemTest, WithoutANotificationAreaTheItemIsNotInstalled) {
  // A throwaway icon finds out whether the desktop embeds status icons at all.
  GtkStatusIcon* probe = gtk_status_icon_new();
  const bool embedded = gtk_status_icon_is_embedded(probe);
  g_object_unref(probe);
  if (embedded) GTEST_SKIP() << "the desktop has a notification area";
  RuntimeObjectHeader* item = NewItem();
  EXPECT_FALSE(AddTrayItem(nullptr, item));
  EXPECT_EQ(nullptr, TrayItemHandle(item));
  // A refused item is not retained.
  EXPECT_EQ(1, item->refCount);
}

TEST_F(TrayItemTest, WithoutStatusIconsItemsAreKeptButNotShown) {
  WithoutStatusIcons();
  ASSERT_FALSE(TrayItemAvailable());
  RuntimeObjectHeader* item = NewItem();
  // Adding succeeds even though nothing can be shown: the item has no handle, but the tray holds a
  // reference to it.
  EXPECT_TRUE(AddTrayItem(nullptr, item));
  EXPECT_EQ(nullptr, TrayItemHandle(item));
  EXPECT_EQ(2, item->refCount);
  RemoveAllTrayItems();
  EXPECT_EQ(1, item->refCount);
}

TEST_F(TrayItemTest, RemovingOneItemLeavesTheOthers) {
  WithoutStatusIcons();
  RuntimeObjectHeader* first = NewItem();
  RuntimeObjectHeader* second = NewItem();
  RuntimeObjectHeader* third = NewItem();
  for (RuntimeObjectHeader* item : {first, second, third}) ASSERT_TRUE(AddTrayItem(nullptr, item));
  // The middle of the three is removed, so a neighbour on either side could show damage.
  RemoveTrayItem(nullptr, second);
  EXPECT_EQ(2, first->refCount);
  EXPECT_EQ(1, second->refCount);
  EXPECT_EQ(2, third->refCount);
  RemoveTrayItem(nullptr, second);
  EXPECT_EQ(1, second->refCount) << "removing an item that is not installed changes nothing";
  RemoveAllTrayItems();
  EXPECT_EQ(1, first->refCount);
  EXPECT_EQ(1, third->refCount);
}

TEST_F(TrayItemTest, AddingAnInstalledItemIsReportedAndDropsItsOldIcon) {
  RuntimeObjectHeader* item = NewItem();
  GtkStatusIcon* old = GiveStatusIcon(item);
  AddTrayItem(nullptr, item);
  // The second add is reported but still carried out, and the old icon is dropped. The result of
  // AddTrayItem is not checked, because it depends on the desktop.
  ASSERT_EQ(1u, Asserts().reports.size());
  EXPECT_EQ("item->mStatusIcon == 0", Asserts().reports[0].condition);
  EXPECT_EQ(
      "You are trying to add the same TrayItem, which will wreak havoc with the system!  Make a new TrayItem please.",
      Asserts().reports[0].message);
  // The test's reference keeps the old icon alive, so a new icon cannot have the same address by
  // chance.
  EXPECT_NE(old, TrayItemHandle(item));
  EXPECT_EQ(1u, G_OBJECT(old)->ref_count) << "only the test's own reference is left";
  g_object_unref(old);
}

TEST_F(TrayItemTest, RemovingDropsTheStatusIcon) {
  RuntimeObjectHeader* item = NewItem();
  GtkStatusIcon* icon = GiveStatusIcon(item);
  RemoveTrayItem(nullptr, item);
  EXPECT_EQ(nullptr, TrayItemHandle(item));
  EXPECT_EQ(1u, G_OBJECT(icon)->ref_count);
  g_object_unref(icon);
}

}  // namespace
}  // namespace kq
