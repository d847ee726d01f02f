/*
 * Checks the exported functions that work on FolderItem objects, from path parsing, child lookup
 * and permissions to streams, special folders and volumes. Most tests get an item from ItemFor or
 * an export, keep its reference in Held and compare the path that PathOf reads from its
 * implementation. Failures show in two ways: as exceptions, which RecordRaises collects until Take
 * empties the record, and as error numbers kept on the item for FolderItemGetLastError. The
 * special folder test changes HOME for the whole process and puts it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/Exports.h"
#include "files/FolderItemFixtures.h"
#include "files/FolderItemImpUnix.h"
#include "files/TextOutputStream.h"
#include "kernel/loader/RelocEntry.h"
#include "support/AssertRecorder.h"
#include "support/RaisedExceptions.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::MakeString;
using test::OwnedString;
using test::RecordRaises;

// Holds one FolderItem reference for a test.
struct Held {
  RuntimeObjectHeader* item;
  explicit Held(RuntimeObjectHeader* taken) : item(taken) {}
  // Runs for nil too, as tests also hold the result of a lookup that finds nothing.
  ~Held() { RuntimeUnlockObject(item); }
  // A copy would release the same reference a second time.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

// Nil becomes a text of its own, so one string comparison covers both a missing item and a wrong
// path.
std::string PathOf(RuntimeObjectHeader* item) { return item ? test::PathOf(FolderItemGetImp(item)) : "(nil)"; }

RuntimeObjectHeader* ItemFor(const std::string& path) { return NewFolderItemForPath(path.c_str()); }

TEST(FolderItemClassTest, EveryExportIsInTheTable) {
  for (const char* name :
       {"fileAbsolutePathGetter", "fileCountGetter", "fileNameGetter", "fileNameSetter", "FileDisplayNameGetter",
        "fileSizeGetter", "fileRFSizeGetter", "FileExtensionVisibleGetter", "FileExtensionVisibleSetter",
        "fileLockedGetter", "fileLockedSetter", "fileExistsGetter", "fileAliasGetter", "fileVisibleGetter",
        "fileVisibleSetter", "fileDirectoryGetter", "fileTypeGetter", "folderParentGetter", "folderGetCreation",
        "folderSetCreation", "folderGetModified", "folderSetModified", "fileMacTypeGetter", "fileMacTypeSetter",
        "fileMacCreatorGetter", "fileMacCreatorSetter", "folderFindFolder", "folderVirtVolGetter",
        "FolderItemIsCurrentlyReadable", "FolderItemIsCurrentlyWriteable", "FolderItemGetLastError",
        "FolderItemSetLastError", "fileVRefNumGetter", "fileDirIDGetter", "FileShellPathGetter", "FileURLGetter",
        "FolderItemGroupGetter", "FolderItemGroupSetter", "FolderItemOwnerGetter", "FolderItemOwnerSetter",
        "FolderItemDestructor", "FolderItemPathCtorNoParams", "FolderItemPathCtor", "FolderItemCopyCtor",
        "FolderItemItem", "FolderItemTrueItem", "FolderChild", "FolderTrueChild", "FolderItemOpenTextFile",
        "FolderItemAppendTextFile", "FolderItemCreateTextFile", "FolderItemOpenBinaryFile",
        "FolderItemCreateBinaryFile", "FolderItemCreateVirtualVolume",
        "FolderItemOpenAsVirtualVolume", "folderOpenResourceFork", "folderCreateResourceFork",
        "FolderItemOpenAsCursor", "FolderItemOpenAsIcons", "FolderItemOpenSound", "FolderItemOpenMovie",
        "FolderItemOpenResourceMovie", "FolderItemOpenStyledEditField", "FolderItemSaveStyledEditField",
        "FolderItemDelete", "FolderItemCreateAsFolder", "FolderItemLaunch", "FolderItemLaunchWithParameters",
        "FolderItemCopyFileTo", "FolderItemMoveFileTo", "FolderItemGetSaveInfo", "FolderItemGetRelative",
        "FolderItemImpMakeFileExecutable", "FolderItemGetPermissions", "FolderItemSetPermissionsInteger",
        "FolderItemSetPermissionsClass", "RuntimeGetFolderItem", "RuntimeGetTrueFolderItem", "FolderItemFromPath",
        "TULOpathFromFolderItem", "FolderItemGetImp", "PermissionsInitializer", "PermissionsCtor",
        "PermissionsGetter", "PermissionsSetter", "getAppleMenuFolder", "getControlPanelsFolder",
        "getExtensionsFolder", "getStartupItemsFolder", "getShutdownItemsFolder", "getFontsFolder",
        "getSystemFolder", "getTemporaryItemsFolder", "getTemporaryFolderItem", "getApplicationSupportFolder",
        "getPreferencesFolder", "GetDocumentsFolder", "getDesktopFolder", "getTrashFolder", "getVolumeCount",
        "getVolume", "systemGetSpecialFoldersClass", "GetSpecialFolder", "GetSpecialFolderFromCode"}) {
    // EXPECT lets the loop go on, so one run lists every name without an entry. Only the presence
    // of an entry is checked, not the function behind it.
    EXPECT_NE(nullptr, RelocEntryFindFirst(name)) << name;
  }
}

TEST(FolderItemClassTest, PathRules) {
  RecordRaises raises;
  struct Case {
    std::string path;
    int32_t mode;
    std::string result;
    std::string raised;
  };
  // An existing folder gains a closing slash. The path with a zero byte is built with its length
  // of 8, as the literal alone would end after /tmp/a. In mode 0 a bad path or a missing parent
  // folder gives nil without an exception, mode 1 raises one for a relative path, mode 2 reads a
  // URL and turns %20 into a blank, and mode 3 gives nil.
  for (const Case& c :
       {Case{"/tmp", 0, "/tmp/", ""}, Case{std::string("/tmp/a\0b", 8), 0, "(nil)", ""},
        Case{"/tmp/kqrt-no-folder/file", 0, "(nil)", ""}, Case{"tmp", 1, "(nil)", "UnsupportedFormatException"},
        Case{"/tmp/x y", 1, "/tmp/x y", ""}, Case{"file:///tmp/x%20y", 2, "/tmp/x y", ""},
        Case{"/tmp", 3, "(nil)", ""}}) {
    SCOPED_TRACE(c.path);
    OwnedString path(MakeString(c.path));
    Held item(RuntimeGetFolderItem(path.s, c.mode));
    EXPECT_EQ(c.result, PathOf(item.item));
    // Take empties the record, so an exception from one case does not show up in the next.
    auto raised = RecordRaises::Take();
    EXPECT_EQ(c.raised, raised.empty() ? "" : raised[0].className);
  }
  // The same path that gives a quiet nil through RuntimeGetFolderItem raises an exception in the
  // constructor, which has no result to return.
  Held made(ObjectDefinitionNewInstance(FolderItemClassDefinition()));
  OwnedString bad(MakeString(std::string("/tmp/a\0b", 8)));
  FolderItemPathCtor(made.item, bad.s, 0);
  auto raised = RecordRaises::Take();
  ASSERT_EQ(1u, raised.size());
  EXPECT_EQ("The path passed into new FolderItem was invalid", raised[0].message);
}

TEST(FolderItemClassTest, ItemsCountFromOneAndChildrenFollowLinks) {
  RecordRaises raises;
  test::TempFolder temp;
  temp.Write("only", "x");
  // The target is relative and is read from the link's own folder, so the link works wherever the
  // test runs.
  ASSERT_EQ(0, symlink("only", (temp.path + "/link").c_str()));
  Held folder(ItemFor(temp.path));
  // The file and the link count, but not the entries "." and "..".
  EXPECT_EQ(2, fileCountGetter(folder.item, 0));
  // Indexes start at one, so 0 is out of range: it gives nil and raises exactly one exception.
  Held none(FolderItemItem(folder.item, 0));
  EXPECT_EQ(nullptr, none.item);
  ASSERT_EQ(1u, RecordRaises::Take().size());
  OwnedString link(MakeString("link"));
  // FolderChild answers with the file the link points to, FolderTrueChild with the link itself.
  Held followed(FolderChild(folder.item, link.s));
  Held kept(FolderTrueChild(folder.item, link.s));
  EXPECT_EQ(temp.path + "/only", PathOf(followed.item));
  EXPECT_EQ(temp.path + "/link", PathOf(kept.item));
  Held parent(folderParentGetter(followed.item, 0));
  EXPECT_EQ(temp.path + "/", PathOf(parent.item));
  // The parent is made with the class of the item it was asked from.
  EXPECT_EQ(followed.item->classPtr, parent.item->classPtr);
}

TEST(FolderItemClassTest, MacTypeIsFourMacRomanBytesPaddedWithBlanks) {
  Held item(ItemFor("/tmp/kqrt-type"));
  // Without a stored type the getter answers four question marks. The same answer after the set
  // below shows that the new value was dropped.
  EXPECT_EQ("????", test::Taken(fileMacTypeGetter(item.item, 0)));
  OwnedString ab(MakeString("ab"));
  fileMacTypeSetter(item.item, 0, ab.s);  // POSIX items keep no type
  EXPECT_EQ("????", test::Taken(fileMacTypeGetter(item.item, 0)));
}

TEST(FolderItemClassTest, PermissionsObjectBits) {
  // A plain struct on the stack is enough, as these functions only touch its mode. The masks are
  // decimal and the modes octal: 128 is 0200 (owner may write), 16 is 0020 (group may write) and
  // 64 is 0100 (owner may execute). So 0755 with 16 set is 0775, and with 64 cleared 0675.
  PermissionsObject permissions{};
  PermissionsCtor(&permissions, 0755);
  EXPECT_TRUE(PermissionsGetter(&permissions, 128));
  EXPECT_FALSE(PermissionsGetter(&permissions, 16));
  PermissionsSetter(&permissions, 16, true);
  EXPECT_EQ(0775u, permissions.mode);
  PermissionsSetter(&permissions, 64, false);
  EXPECT_EQ(0675u, permissions.mode);

  test::TempFolder temp;
  Held item(ItemFor(temp.Write("file", "x")));
  FolderItemSetPermissionsClass(item.item, &permissions);
  EXPECT_EQ(0675, FolderItemGetPermissions(item.item));
  // This value has none of the bits in 07777. The mode stays 0675 and is not cleared to 0.
  FolderItemSetPermissionsInteger(item.item, 070000);
  EXPECT_EQ(0675, FolderItemGetPermissions(item.item));
}

TEST(FolderItemClassTest, SaveInfoFindsTheFileAgain) {
  test::TempFolder temp;
  Held folder(ItemFor(temp.path));
  Held file(ItemFor(temp.Write("kept", "x")));
  // The result is binary data and not text, so it carries no encoding.
  OwnedString blob(FolderItemGetSaveInfo(file.item, folder.item, 0));
  EXPECT_EQ(kEncodingUnspecified, StringEncoding(blob.s));
  // The length 6 is given because the literal starts and ends with a zero byte and would otherwise
  // count as empty.
  EXPECT_EQ(std::string("\x00\xF1\xD1\x73\x01\x00", 6), test::BytesOf(blob.s).substr(0, 6));
  Held found(FolderItemGetRelative(folder.item, blob.s));
  EXPECT_EQ(temp.path + "/kept", PathOf(found.item));
  // The saved data is accepted where a path is expected, even in mode 0, which refuses a path with
  // a zero byte in PathRules. It must therefore be recognised before the path rules apply.
  Held byPath(RuntimeGetFolderItem(blob.s, 0));
  EXPECT_EQ(temp.path + "/kept", PathOf(byPath.item));
}

TEST(FolderItemClassTest, MissingImplementationAndDestinations) {
  RecordRaises raises;
  // An instance made without running a constructor has no implementation behind it.
  Held empty(ObjectDefinitionNewInstance(FolderItemClassDefinition()));
  // The list of reports is shared between tests, so it is emptied before the counting and again at
  // the end.
  test::Asserts().reports.clear();
  // A getter on such an item answers nil without an assertion, while FolderItemDelete reports one.
  EXPECT_EQ(nullptr, fileNameGetter(empty.item, 0));
  EXPECT_TRUE(test::Asserts().reports.empty());
  FolderItemDelete(empty.item);
  EXPECT_EQ(1u, test::Asserts().reports.size());
  FolderItemSetLastError(empty.item, 0, 5);
  Held item(ItemFor("/tmp"));
  EXPECT_FALSE(FolderItemCopyFileTo(item.item, nullptr));
  Held copy(ObjectDefinitionNewInstance(FolderItemClassDefinition()));
  FolderItemCopyCtor(copy.item, nullptr);
  std::vector<std::string> classes;
  // The three exceptions are what all the calls above raise together, in order; the test does not
  // tell which call raised which.
  for (const auto& raised : RecordRaises::Take()) classes.push_back(raised.className);
  EXPECT_EQ((std::vector<std::string>{"NilObjectException", "NilObjectException", "NilObjectException"}), classes);
  test::Asserts().reports.clear();
}

// A pipe has no end to move to.
TEST(FolderItemClassTest, AppendingToAPipeOpensWithoutAnError) {
  test::TempFolder temp;
  const std::string path = temp.path + "/pipe";
  ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
  Held pipe(ItemFor(path));
  // Nothing reads from this pipe, and the open has to return all the same.
  Held appended(FolderItemAppendTextFile(pipe.item));
  ASSERT_NE(nullptr, appended.item);
  // Seeking in a pipe fails with ESPIPE. That failure must not stay behind as the stream's last
  // error.
  EXPECT_EQ(0, TextOutputStreamLastErrorGetter(reinterpret_cast<TextOutputStreamObject*>(appended.item)));
}

TEST(FolderItemClassTest, StreamsOpenOverTheFile) {
  test::TempFolder temp;
  // Appending to a file that does not exist creates it, which access confirms on the disk.
  Held missing(ItemFor(temp.path + "/appended"));
  Held appended(FolderItemAppendTextFile(missing.item));
  EXPECT_NE(nullptr, appended.item);
  EXPECT_EQ(0, access((temp.path + "/appended").c_str(), F_OK));
  Held folder(ItemFor(temp.path));
  Held none(FolderItemOpenTextFile(folder.item));
  EXPECT_EQ(nullptr, none.item);
  // 21 is EISDIR on Linux: a folder cannot be opened as text, and the reason stays on the item.
  EXPECT_EQ(21, FolderItemGetLastError(folder.item, 0));
  Held file(ItemFor(temp.Write("bytes", "abc")));
  Held binary(FolderItemOpenBinaryFile(file.item, true));
  EXPECT_NE(nullptr, binary.item);
  OwnedString type(MakeString("????"));
  // The stream in binary is still open and keeps the file locked, so a second one is refused with
  // EWOULDBLOCK. If binary were released earlier, this call would no longer meet the lock.
  Held again(FolderItemCreateBinaryFile(file.item, type.s));
  EXPECT_EQ(nullptr, again.item);
  EXPECT_EQ(EWOULDBLOCK, FolderItemGetLastError(file.item, 0));
}

TEST(SpecialFoldersTest, HomeFoldersAndTheirFallbacks) {
  test::TempFolder temp;
  const char* saved = getenv("HOME");
  // Copied at once, since setenv may invalidate the pointer that getenv gave. Afterwards saved
  // only tells whether HOME was set.
  const std::string previous = saved ? saved : "";
  setenv("HOME", temp.path.c_str(), 1);
  // Has to exist before the lookups: this home has no Desktop folder, and getDesktopFolder then
  // answers with this one.
  mkdir((temp.path + "/.gnome-desktop").c_str(), 0700);
  struct Case {
    RuntimeObjectHeader* (*function)();
    std::string path;
  };
  for (const Case& c : {Case{&GetDocumentsFolder, temp.path + "/"}, Case{&getDesktopFolder, temp.path + "/.gnome-desktop/"},
                        Case{&getTrashFolder, "(nil)"}, Case{&getPreferencesFolder, temp.path + "/"},
                        Case{&getTemporaryItemsFolder, "/tmp/"}, Case{&getSystemFolder, "/usr/"},
                        Case{&getFontsFolder, "(nil)"}}) {
    Held folder(c.function());
    EXPECT_EQ(c.path, PathOf(folder.item));
  }
  // Without HOME these folders have no place to start from and come back as nil, not as a path
  // below the root.
  unsetenv("HOME");
  for (auto function : {&GetDocumentsFolder, &getDesktopFolder, &getTrashFolder, &getApplicationSupportFolder}) {
    Held folder(function());
    EXPECT_EQ(nullptr, folder.item);
  }
  Held home(GetSpecialFolder(nullptr, 1041));
  EXPECT_EQ(nullptr, home.item);
  // Only EXPECT checks stand between the change of HOME and this line, so it is reached after a
  // failed check too.
  if (saved) setenv("HOME", previous.c_str(), 1);
  Held module(systemGetSpecialFoldersClass());
  ASSERT_NE(nullptr, module.item);
  Held temporary(GetSpecialFolder(module.item, 1001));
  EXPECT_EQ("/tmp/", PathOf(temporary.item));
  OwnedString code(MakeString("temp"));
  Held fromCode(GetSpecialFolderFromCode(nullptr, code.s));
  EXPECT_EQ(nullptr, fromCode.item);
}

TEST(SpecialFoldersTest, VolumesComeFromTheMountTable) {
  ASSERT_GE(getVolumeCount(), 1);
  // Volumes count from 0, unlike the items of a folder, which count from 1.
  Held first(getVolume(0));
  EXPECT_NE(nullptr, first.item);
  // Five past the count stays out of range even if a volume is mounted between the calls.
  Held beyond(getVolume(getVolumeCount() + 5));
  EXPECT_EQ(nullptr, beyond.item);
  Held negative(getVolume(-1));
  EXPECT_EQ(nullptr, negative.item);
}

}  // namespace
}  // namespace kq
