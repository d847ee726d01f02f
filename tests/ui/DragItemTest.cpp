/*
 * Checks the drag item and the code that fills and routes it: its list of rectangles and typed
 * data, the conversion of dropped bytes into items, and the choice of the pane that takes a drop.
 * Data is stored and read for the item's current entry, which adding an entry moves forward and
 * DragItemNextItem steps through, so several tests set currentItem back to 0 before reading. Tests
 * that need GTK's display are skipped without one. The last group registers a file type for .txt
 * files, then asks a window which pane accepts a given item.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "files/FileTypes.h"
#include "files/FolderItem.h"
#include "files/FolderItemImp.h"
#include "graphics/Picture.h"
#include "support/AssertRecorder.h"
#include "support/OwnedString.h"
#include "ui/DragItem.h"
#include "ui/DragLoop.h"
#include "ui/GTKHelpers.h"
#include "ui/DropData.h"
#include "ui/DropItem.h"
#include "ui/DropTargets.h"
#include "ui/PaneTestSupport.h"

namespace kq {
namespace {

using test::Asserts;
using test::BytesOf;
using test::MakeString;
using test::OwnedString;

// Holds the item's reference for the test.
struct HeldItem {
  // Takes over the caller's reference without adding one, and the destructor releases it. This is
  // why copying is forbidden: two holders would release the same reference twice.
  explicit HeldItem(RuntimeObjectHeader* taken) : object(taken) {}
  explicit HeldItem(DragItem* taken) : object(DragItemObject(taken)) {}
  ~HeldItem() { RuntimeUnlockObject(object); }
  HeldItem(const HeldItem&) = delete;
  HeldItem& operator=(const HeldItem&) = delete;
  DragItem* item() const { return AsDragItem(object); }
  RuntimeObjectHeader* object;
};

// Counts from the current entry to the last and leaves the last one current. The caller must set
// currentItem to 0 first to get the full count.
int32_t CountItems(RuntimeObjectHeader* item) {
  int32_t count = 1;
  while (DragItemNextItem(item)) ++count;
  return count;
}

std::string FolderItemPath(RuntimeObjectHeader* item) {
  RuntimeObjectHeader* folderItem = dragItemFolderItemGetter(item, 0);
  if (!folderItem) return "(none)";
  OwnedString path(FolderItemGetImp(folderItem)->AbsolutePath());
  // The getter handed over a reference, which is released once the path has been copied out.
  RuntimeUnlockObject(folderItem);
  return BytesOf(path.s);
}

// Converts to UTF-8 before comparing, so text stored in another encoding, such as Latin-1, can be
// checked against one expected byte string.
std::string Text(RuntimeObjectHeader* item) {
  OwnedString text(dragItemTextGetter(item, 0));
  OwnedString utf8(StringToUTF8(text.s));
  return BytesOf(utf8.s);
}

TEST(DragItemTest, ANewItemHasOneItemAndNoNext) {
  HeldItem held(formNewDragItem(nullptr, 10, 20, 30, 40));
  EXPECT_EQ(held.item()->itemCount, 1);
  EXPECT_FALSE(DragItemNextItem(held.object));
  EXPECT_EQ(held.item()->currentItem, 0);
}

TEST(DragItemTest, TwoAddItemsGiveThreeItems) {
  HeldItem held(NewDragItemNoOwner(0, 0, 5, 5));
  DragItemAddItem(held.object, 1, 2, 3, 4);
  DragItemAddItem(held.object, 5, 6, 7, 8);
  // Each added entry becomes the current one, so two additions leave index 2. Without the reset
  // below, CountItems would start at the end and answer 1.
  EXPECT_EQ(held.item()->currentItem, 2);
  held.item()->currentItem = 0;
  EXPECT_EQ(CountItems(held.object), 3);
}

TEST(DragItemTest, DropPropertiesReadZeroUntilOverATarget) {
  HeldItem held(controlNewDragItem(nullptr, 50, 60, 30, 20));
  EXPECT_EQ(dragItemDropLeft(held.object, 0), 0);
  EXPECT_EQ(dragItemDropTop(held.object, 0), 0);
  EXPECT_EQ(dragItemDropWidth(held.object, 0), 0);
  EXPECT_EQ(dragItemDropHeight(held.object, 0), 0);
  // The arguments are the target's origin, which is subtracted from the item's position: left
  // becomes 50 - 40 = 10 and top 60 - 10 = 50. Width and height are unaffected.
  DragItemEnterTarget(held.item(), 40, 10);
  EXPECT_EQ(dragItemDropLeft(held.object, 0), 10);
  EXPECT_EQ(dragItemDropTop(held.object, 0), 50);
  EXPECT_EQ(dragItemDropWidth(held.object, 0), 30);
  EXPECT_EQ(dragItemDropHeight(held.object, 0), 20);
  // The setters take the target's coordinates and keep the size.
  DragItemDropLeftSetter(held.object, 0, 0);
  DragItemDropTopSetter(held.object, 0, 5);
  EXPECT_EQ(dragItemDropLeft(held.object, 0), 0);
  EXPECT_EQ(dragItemDropTop(held.object, 0), 5);
  EXPECT_EQ(dragItemDropWidth(held.object, 0), 30);
  // A negative width is stored as 0.
  DragItemDropWidthSetter(held.object, 0, -4);
  EXPECT_EQ(dragItemDropWidth(held.object, 0), 0);
}

TEST(DragItemTest, HugeRectanglesAreClamped) {
  HeldItem held(NewDragItemNoOwner(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX));
  // These values lie outside 16 bits on both sides: -100000 becomes INT16_MIN and 100000 becomes
  // INT16_MAX.
  DragItemAddItem(held.object, -100000, 100000, 70000, -70000);
  for (DragRectEntry* entry = held.item()->rects; entry; entry = entry->next) {
    EXPECT_LE(entry->rect.left, INT16_MAX);
    EXPECT_GE(entry->rect.top, INT16_MIN);
  }
  // A target at 0,0 shifts nothing, so the drop properties show the clamped values themselves. The
  // current entry is still the first, since adding made the second current only if the step below
  // could not succeed.
  DragItemEnterTarget(held.item(), 0, 0);
  EXPECT_EQ(dragItemDropLeft(held.object, 0), INT16_MAX);
  EXPECT_EQ(dragItemDropTop(held.object, 0), INT16_MIN);
  ASSERT_TRUE(DragItemNextItem(held.object));
  EXPECT_EQ(dragItemDropLeft(held.object, 0), INT16_MIN);
  EXPECT_EQ(dragItemDropTop(held.object, 0), INT16_MAX);
}

TEST(DragItemTest, RawTypesMatchWithoutRegardToCaseAndArePadded) {
  HeldItem held(NewDragItemNoOwner(0, 0, 1, 1));
  OwnedString type(MakeString("abCD"));
  OwnedString data(MakeString("payload"));
  DragItemSetMacData(held.object, type.s, data.s);
  OwnedString shortType(MakeString("x"));
  OwnedString shortData(MakeString("short"));
  DragItemSetPrivateMacData(held.object, shortType.s, shortData.s);
  // Types are compared as four characters: longer ones are cut, so "abcdef" finds "abCD", and
  // shorter ones are filled with spaces, so "X" and "x   " both find the type stored as "x". "abc"
  // becomes "abc " and finds nothing. A type that is not found yields empty data.
  struct Case {
    const char* asked;
    const char* data;
  } cases[] = {{"ABcd", "payload"}, {"abcd", "payload"}, {"abcdef", "payload"}, {"X", "short"}, {"x   ", "short"},
               {"abc", ""},         {"", ""},            {"zzzz", ""}};
  for (const Case& c : cases) {
    OwnedString asked(MakeString(c.asked));
    EXPECT_EQ(DragItemMacDataAvailable(held.object, asked.s), *c.data != 0) << c.asked;
    OwnedString got(DragItemGetMacData(held.object, asked.s));
    EXPECT_EQ(BytesOf(got.s), c.data) << c.asked;
  }
  // Setting a type again replaces its data.
  OwnedString other(MakeString("other"));
  DragItemSetMacData(held.object, type.s, other.s);
  OwnedString got(DragItemGetMacData(held.object, type.s));
  EXPECT_EQ(BytesOf(got.s), "other");
}

TEST(DragItemTest, EntriesBelongToTheCurrentItem) {
  HeldItem held(NewDragItemNoOwner(0, 0, 1, 1));
  OwnedString first(MakeString("first"));
  dragItemTextSetter(held.object, 0, first.s);
  DragItemAddItem(held.object, 0, 0, 1, 1);
  // The new entry is current and starts without data, although the first entry has text.
  EXPECT_FALSE(DragItemTextAvailable(held.object));
  OwnedString second(MakeString("second"));
  dragItemTextSetter(held.object, 0, second.s);
  EXPECT_EQ(Text(held.object), "second");
  held.item()->currentItem = 0;
  EXPECT_EQ(Text(held.object), "first");
  EXPECT_FALSE(DragItemPictureAvailable(held.object));
  EXPECT_FALSE(DragItemFolderItemAvailable(held.object));
}

TEST(DragItemTest, PictureSetterIgnoresNilAndPicturesWithoutAnImage) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  HeldItem held(NewDragItemNoOwner(0, 0, 1, 1));
  dragItemPictureSetter(held.object, 0, nullptr);
  EXPECT_FALSE(DragItemPictureAvailable(held.object));
  // A picture made with depth 0 has no image to drag, so the setter passes over it as it does over
  // nil.
  RuntimeObjectHeader* vector = newPicture(10, 10, 0);
  dragItemPictureSetter(held.object, 0, vector);
  EXPECT_FALSE(DragItemPictureAvailable(held.object));
  RuntimeObjectHeader* picture = newPicture(4, 4, 32);
  ASSERT_NE(picture, nullptr);
  dragItemPictureSetter(held.object, 0, picture);
  EXPECT_TRUE(DragItemPictureAvailable(held.object));
  RuntimeObjectHeader* got = dragItemPictureGetter(held.object, 0);
  EXPECT_EQ(got, picture);
  // The getter returns the same picture with a reference of its own, so it is released separately
  // from the one newPicture gave.
  RuntimeUnlockObject(got);
  RuntimeUnlockObject(picture);
  RuntimeUnlockObject(vector);
}

TEST(DragItemTest, HandleIsZeroAndAssertsOnNil) {
  HeldItem held(NewDragItemNoOwner(0, 0, 1, 1));
  EXPECT_EQ(dragItemGetHandle(held.object, 0), 0);
  // Drops reports left by earlier tests in the process, so the count below covers just the nil
  // call.
  Asserts().reports.clear();
  EXPECT_EQ(dragItemGetHandle(nullptr, 0), 0);
  ASSERT_EQ(Asserts().reports.size(), 1u);
  EXPECT_EQ(Asserts().reports[0].condition, "obj");
}

TEST(DropDataTest, UriListsYieldOnlyLocalFiles) {
  const std::string host = g_get_host_name();
  // Lines may end in CR LF or LF, and blank lines and # comments are passed over. A host must be
  // absent, localhost or this machine's name. Paths with an encoded NUL or a broken escape are
  // dropped without stopping the rest of the list, while %41 decodes to A. The list with a raw NUL
  // is built with its length of 30, because a plain C string would end at that byte.
  struct Case {
    std::string list;
    std::vector<std::string> paths;
  } cases[] = {
      {"file:///a\r\nfile:///b\nfile:///c", {"/a", "/b", "/c"}},
      {"\r\n\n# file:///comment\r\nfile:///kept\r\n\r\n", {"/kept"}},
      {"file://localhost/local\nfile://" + host + "/here\nfile://elsewhere/remote", {"/local", "/here"}},
      {"file:///nul%00byte\nfile:///bad%zzescape\nfile:///half%2\nfile:///ok%41", {"/okA"}},
      {"http://example.org/x\nfile:relative\nfile:/single", {"/single"}},
      {std::string("file:///with\0nul\nfile:///after", 30), {"/after"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DropLocalPaths(c.list.data(), c.list.size()), c.paths) << c.list;
  std::string thousand;
  for (int i = 0; i < 1000; ++i) thousand += "file:///tmp/f" + std::to_string(i) + "\r\n";
  const std::vector<std::string> paths = DropLocalPaths(thousand.data(), thousand.size());
  ASSERT_EQ(paths.size(), 1000u);
  EXPECT_EQ(paths.back(), "/tmp/f999");
}

TEST(DragItemTest, DroppedUriListOfTwoFilesGivesTwoItemsWithDecodedPaths) {
  const std::string list = "file:///tmp/a%20b.txt\r\nfile:///tmp/c.doc\r\n";
  HeldItem held(DragItemFromDrop(kDropUriList, list.data(), list.size()));
  // The first file is current after the drop, with %20 decoded to a space; the second is reached
  // by stepping on.
  EXPECT_EQ(FolderItemPath(held.object), "/tmp/a b.txt");
  EXPECT_FALSE(DragItemTextAvailable(held.object));
  ASSERT_TRUE(DragItemNextItem(held.object));
  EXPECT_EQ(FolderItemPath(held.object), "/tmp/c.doc");
  EXPECT_FALSE(DragItemNextItem(held.object));
}

TEST(DragItemTest, DroppedUriListWithoutLocalFilesArrivesAsText) {
  const std::string list = "http://example.org/a\r\nfile://elsewhere/b\r\n";
  HeldItem held(DragItemFromDrop(kDropUriList, list.data(), list.size()));
  EXPECT_FALSE(DragItemFolderItemAvailable(held.object));
  // Neither entry is a local file, so the whole list is kept as one text, line ends included.
  EXPECT_EQ(Text(held.object), list);
  EXPECT_EQ(held.item()->itemCount, 1);
}

TEST(DragItemTest, DroppedTextIsUtf8WhenValidElseLatin1) {
  // Plain text falls back to Latin-1 when it is not valid UTF-8: the lone byte E9 becomes C3 A9.
  // STRING data is read as Latin-1 even when it would be valid UTF-8, so the bytes C3 A9 turn into
  // two characters, four bytes in UTF-8. The text's length comes from the size argument, so an
  // embedded NUL survives.
  struct Case {
    uint32_t info;
    std::string bytes;
    std::string utf8;
  } cases[] = {
      {kDropPlainText, "caf\xc3\xa9", "caf\xc3\xa9"},
      {kDropPlainText, "caf\xe9", "caf\xc3\xa9"},
      {kDropString, "caf\xc3\xa9", "caf\xc3\x83\xc2\xa9"},
      {kDropString, std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    HeldItem held(DragItemFromDrop(c.info, c.bytes.data(), c.bytes.size()));
    EXPECT_EQ(Text(held.object), c.utf8) << c.info << " " << c.bytes;
  }
  // An info value that names no known kind of drop gives no item.
  EXPECT_EQ(DragItemFromDrop(7, "x", 1), nullptr);
}

TEST(DragItemTest, DropActionsFollowTheSuggestedAction) {
  EXPECT_EQ(DropActionOf(GDK_ACTION_COPY), kDragActionCopy);
  EXPECT_EQ(DropActionOf(GDK_ACTION_MOVE), kDragActionMove);
  EXPECT_EQ(DropActionOf(GDK_ACTION_LINK), kDragActionLink);
  // Asking the user and having no suggested action both end as the default action.
  EXPECT_EQ(DropActionOf(GDK_ACTION_ASK), kDragActionDefault);
  EXPECT_EQ(DropActionOf(0), kDragActionDefault);
}

// The drag and the drop hand the item to panes through CurrentDragItem.
TEST(DragItemTest, DragWithNoButtonDownReturnsAtOnce) {
  if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display";
  HeldItem held(NewDragItemNoOwner(0, 0, 1, 1));
  DragItemDrag(held.object);
  EXPECT_EQ(DragCurrentItem(), nullptr);
  EXPECT_FALSE(DragInProgress());
}

class DropTargetTest : public test::GtkPaneTest {
 protected:
  void SetUp() override {
    GtkPaneTest::SetUp();
    if (IsSkipped()) return;
    OwnedString name(MakeString("Text"));
    OwnedString creator(MakeString("ttxt"));
    OwnedString type(MakeString("TEXT"));
    OwnedString extensions(MakeString(".txt"));
    RuntimeRegisterFileType(name.s, creator.s, type.s, extensions.s);
  }
  void TearDown() override {
    // A skipped SetUp returned before registering the type, so there is nothing to take back.
    if (!IsSkipped()) {
      OwnedString name(MakeString("Text"));
      RuntimeDeregisterFileType(name.s);
    }
    GtkPaneTest::TearDown();
  }
  // Builds an item carrying one file. The caller owns the returned reference and hands it to a
  // HeldItem; the local reference to the folder item is released once it has been stored.
  static DragItem* FileItem(const char* path) {
    DragItem* item = NewDragItemWithRect(0, 0, 1, 1);
    RuntimeObjectHeader* folderItem = NewFolderItemForPath(path);
    DragItemStoreObject(item, kDragTypeFolder, folderItem);
    RuntimeUnlockObject(folderItem);
    return item;
  }
};

TEST_F(DropTargetTest, APaneThatAcceptsTextFilesTakesTxtAndRefusesDoc) {
  Window* window = test::NewTestWindow();
  auto* pane = new test::TracedSubPane(window, "pane", test::MakeRect(10, 10, 110, 110));
  OwnedString text(MakeString("Text"));
  pane->AcceptFileType(text.s);
  HeldItem txt(FileItem("/tmp/a.txt"));
  HeldItem doc(FileItem("/tmp/a.doc"));
  EXPECT_EQ(window->FindDropTarget(50, 50, txt.item()), pane);
  EXPECT_EQ(window->FindDropTarget(50, 50, doc.item()), nullptr);
  // This point is outside the pane, whose rectangle ends at 110, and the window itself accepts
  // nothing.
  EXPECT_EQ(window->FindDropTarget(150, 150, txt.item()), nullptr);
  // Without an item there is no content to refuse, so the pane that accepts something at that
  // point is found.
  EXPECT_EQ(window->FindDropTarget(50, 50, nullptr), pane);
  // Text needs no file type; a pane with only raw types refuses files.
  HeldItem words(NewDragItemWithRect(0, 0, 1, 1));
  OwnedString hello(MakeString("hello"));
  DragItemStoreText(words.item(), hello.s);
  EXPECT_EQ(window->FindDropTarget(50, 50, words.item()), pane);
  auto* rawOnly = new test::TracedSubPane(window, "raw", test::MakeRect(150, 10, 250, 110));
  OwnedString raw(MakeString("TEXT"));
  rawOnly->AcceptRawDataType(raw.s);
  EXPECT_EQ(window->FindDropTarget(200, 50, words.item()), rawOnly);
  EXPECT_EQ(window->FindDropTarget(200, 50, txt.item()), nullptr);
}

TEST_F(DropTargetTest, AcceptedKindsChooseTheGtkTargets) {
  Window* window = test::NewTestWindow();
  OwnedString text(MakeString("Text"));
  OwnedString utxt(MakeString("utxt"));
  EXPECT_EQ(gtk_drag_dest_get_target_list(window->GetWidget()), nullptr);
  window->AcceptRawDataType(utxt.s);
  GtkTargetList* list = gtk_drag_dest_get_target_list(window->GetWidget());
  ASSERT_NE(list, nullptr);
  // A raw type alone asks for the text targets; the file list is added by accepting a file type.
  EXPECT_FALSE(gtk_target_list_find(list, gdk_atom_intern("text/uri-list", FALSE), nullptr));
  EXPECT_TRUE(gtk_target_list_find(list, gdk_atom_intern("text/plain", FALSE), nullptr));
  EXPECT_TRUE(gtk_target_list_find(list, gdk_atom_intern("STRING", FALSE), nullptr));
  window->AcceptFileType(text.s);
  // The list is fetched again after the second call, so the checks do not depend on the earlier
  // pointer still being the one in use.
  list = gtk_drag_dest_get_target_list(window->GetWidget());
  // Starts at a value the checks do not expect, so a match shows that the lookup filled it in.
  guint info = 99;
  EXPECT_TRUE(gtk_target_list_find(list, gdk_atom_intern("text/uri-list", FALSE), &info));
  EXPECT_EQ(info, kDropUriList);
  EXPECT_TRUE(gtk_target_list_find(list, gdk_atom_intern("STRING", FALSE), &info));
  EXPECT_EQ(info, kDropString);
}

}  // namespace
}  // namespace kq
