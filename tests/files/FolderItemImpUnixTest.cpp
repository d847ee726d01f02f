/*
 * Checks POSIX folder items against real files, folders and links made in a temporary folder. A
 * test puts entries on disk, builds an item from a path, and compares the item's stored path,
 * answers and last error with what the disk holds. The stored path is the state most tests watch:
 * it ends in a slash when the path named an existing folder as the item was made, and a rename
 * rewrites it. Items, streams and strings that come back belong to the caller, so they are held in
 * owning wrappers. The last test covers opening and creating files through exact paths.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "files/FolderItemImpUnix.h"
#include "files/RandomAccessMechanism.h"
#include "files/FolderItemFixtures.h"
#include "support/AssertRecorder.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::PathOf;
using test::PosixItem;
using test::Taken;

// The member order matters: root is a reference bound to temp.path, so temp has to be constructed
// before it.
class FolderItemImpUnixTest : public testing::Test {
 protected:
  test::TempFolder temp;
  const std::string& root = temp.path;

  // mkdir makes one level only, so the folder above must already exist. The returned path has no
  // trailing slash, unlike the stored path of an item built from it.
  std::string Folder(const std::string& name) {
    const std::string path = root + "/" + name;
    mkdir(path.c_str(), 0700);
    return path;
  }
};

TEST_F(FolderItemImpUnixTest, PathsNamesAndParents) {
  Folder("docs");
  temp.Write("docs/read me", "x");
  struct Case {
    std::string path;
    std::string stored;
    std::string name;
    std::string parent;
  };
  // Only existing folders are stored with a trailing slash; a plain file and a missing entry are
  // stored as given. Names leave the slash out, so root/docs/ is still called "docs". The root
  // folder is its own name and has no parent.
  for (const Case& c : {Case{"/", "/", "/", "(nil)"}, Case{"/tmp", "/tmp/", "tmp", "/"},
                        Case{root + "/docs", root + "/docs/", "docs", root + "/"},
                        Case{root + "/docs/read me", root + "/docs/read me", "read me", root + "/docs/"},
                        Case{root + "/missing", root + "/missing", "missing", root + "/"}}) {
    SCOPED_TRACE(c.path);
    auto item = PosixItem(c.path);
    EXPECT_EQ(c.stored, item->PathText());
    EXPECT_EQ(c.name, Taken(item->Name()));
    test::Item parent(item->Parent());
    EXPECT_EQ(c.parent, PathOf(parent.get()));
  }
}

TEST_F(FolderItemImpUnixTest, RelativePathLiesInTheApplicationsFolder) {
  auto item = PosixItem("docs/readme");
  EXPECT_EQ(ApplicationPathText(true) + "docs/readme", item->PathText());
  // The explicit length 8 keeps the zero byte and the "b" after it in the string. Without it the
  // path would end at "/tmp/a" and be accepted.
  EXPECT_EQ(nullptr, FolderItemImpFromPath(std::string("/tmp/a\0b", 8)));
}

TEST_F(FolderItemImpUnixTest, RenamingMovesTheFileOrOnlyThePath) {
  temp.Write("old", "x");
  auto existing = PosixItem(root + "/old");
  test::OwnedString newName(test::MakeString("new"));
  EXPECT_TRUE(existing->SetName(newName.s));
  EXPECT_EQ(root + "/new", existing->PathText());
  EXPECT_EQ(0, access((root + "/new").c_str(), F_OK));
  // Nothing lies at ghost, so only the item's path changes. That root/new is already taken by the
  // file renamed above does not matter, because no file moves.
  auto missing = PosixItem(root + "/ghost");
  EXPECT_TRUE(missing->SetName(newName.s));
  EXPECT_EQ(root + "/new", missing->PathText());
  test::OwnedString slash(test::MakeString("a/b"));
  EXPECT_FALSE(existing->SetName(slash.s));
}

// The taken name keeps its file; the item keeps its own. A folder may take
// its own name again.
TEST_F(FolderItemImpUnixTest, RenamingOntoATakenNameIsRefused) {
  temp.Write("a.txt", "a");
  temp.Write("b.txt", "b");
  // This is the name a.txt would need to become hidden, so SetVisible(false) below meets a taken
  // name just as SetName does.
  temp.Write(".a.txt", "hidden");
  auto item = PosixItem(root + "/a.txt");
  test::OwnedString taken(test::MakeString("b.txt"));
  EXPECT_FALSE(item->SetName(taken.s));
  EXPECT_EQ(EEXIST, item->LastError());
  EXPECT_FALSE(item->SetVisible(false));
  EXPECT_EQ(EEXIST, item->LastError());
  EXPECT_EQ(root + "/a.txt", item->PathText());
  EXPECT_EQ("a", test::FileText(root + "/a.txt"));
  EXPECT_EQ("b", test::FileText(root + "/b.txt"));
  EXPECT_EQ("hidden", test::FileText(root + "/.a.txt"));
  auto folder = PosixItem(Folder("docs"));
  test::OwnedString own(test::MakeString("docs"));
  EXPECT_TRUE(folder->SetName(own.s));
  EXPECT_EQ(root + "/docs", folder->PathText());
}

// A name is one name: it never climbs out of the folder or into another.
TEST_F(FolderItemImpUnixTest, ChildNamesHoldingASlashAreRefused) {
  Folder("inner");
  auto folder = PosixItem(root + "/inner");
  for (const char* name : {"../x", "a/b", "/", "x/"}) {
    SCOPED_TRACE(name);
    // The wrapper takes ownership, so an item returned by mistake is freed when the expectation
    // fails.
    EXPECT_EQ(nullptr, test::Item(ChildNamed(folder.get(), name, 0)));
    EXPECT_EQ(EINVAL, folder->LastError());
  }
  // ".." holds no slash and is accepted, although it leads to the parent. The success also clears
  // the EINVAL left by the loop.
  test::Item kept(ChildNamed(folder.get(), "..", 0));
  EXPECT_EQ(root + "/", PathOf(kept.get()));
  EXPECT_EQ(0, folder->LastError());
}

// The dates are set by the host's own touch, whose times are 64-bit.
TEST_F(FolderItemImpUnixTest, ItemsDatedAfter2038KeepTheirLengthAndKind) {
  temp.Write("now", "1234567");
  temp.Write("later", "1234567");
  Folder("later folder");
  // A signed 32-bit count of seconds ends in January 2038, so 2040 lies beyond it. The quotes keep
  // the space in "later folder" from splitting the path.
  ASSERT_EQ(0, std::system(("touch -d 2040-01-01 '" + root + "/later' '" + root + "/later folder'").c_str()));
  auto file = PosixItem(root + "/later");
  EXPECT_EQ(7u, file->Length());
  // The margin is one year, 31,536,000 seconds. A date cut to 32 bits would wrap to before 1970
  // and fail this.
  EXPECT_GT(file->Modification().seconds, PosixItem(root + "/now")->Modification().seconds + 365.0 * 86400);
  std::unique_ptr<RandomAccessMechanism> stream(file->OpenStream(true, false));
  ASSERT_NE(nullptr, stream);
  EXPECT_EQ(7, stream->Length());
  auto folder = PosixItem(root + "/later folder");
  // The trailing slash shows that the folder was recognised as one despite its date.
  EXPECT_EQ(root + "/later folder/", folder->PathText());
  EXPECT_TRUE(folder->Directory());
  EXPECT_EQ(nullptr, std::unique_ptr<RandomAccessMechanism>(folder->OpenStream(true, false)));
  EXPECT_EQ(EISDIR, folder->LastError());
}

TEST_F(FolderItemImpUnixTest, RelativePathFromAFolderItemMadeBeforeTheFolder) {
  // No folder exists yet, so the stored path of base lacks the trailing slash. RelativePath must
  // still treat it as the folder it has become by the time of the call.
  auto base = PosixItem(root + "/later");
  Folder("later");
  temp.Write("later/f.txt", "x");
  auto file = PosixItem(root + "/later/f.txt");
  // Reports are shared between tests; clearing them here leaves only those that RelativePath
  // raises.
  test::Asserts().reports.clear();
  EXPECT_EQ("f.txt", file->RelativePath(base.get()));
  EXPECT_TRUE(test::Asserts().reports.empty());
}

TEST_F(FolderItemImpUnixTest, VisibilityRenamesWithALeadingDot) {
  temp.Write("shown", "x");
  auto item = PosixItem(root + "/shown");
  EXPECT_TRUE(item->Visible());
  EXPECT_TRUE(item->SetVisible(false));
  EXPECT_EQ(root + "/.shown", item->PathText());
  EXPECT_FALSE(item->Visible());
  EXPECT_TRUE(item->SetVisible(true));
  EXPECT_EQ(root + "/shown", item->PathText());
}

TEST_F(FolderItemImpUnixTest, ListingIncludesHiddenEntriesAndEndsWithNil) {
  Folder("list");
  temp.Write("list/.hidden", "");
  temp.Write("list/plain", "");
  auto folder = PosixItem(root + "/list");
  ASSERT_EQ(2, folder->Count());
  std::set<std::string> names;
  // The order in which a folder yields its entries is not fixed, so the names are gathered in a
  // set. "." and ".." are not counted.
  for (int32_t i = 0; i < 2; ++i) {
    test::Item child(folder->Item(i, 0));
    names.insert(Taken(child->Name()));
  }
  EXPECT_EQ((std::set<std::string>{".hidden", "plain"}), names);
  // Valid indexes run from 0 to Count() - 1, so with two entries 2 is the first one past the end.
  for (int32_t index : {2, -1}) EXPECT_EQ(nullptr, folder->Item(index, 0));
}

// A link to the folder that holds it has no name to take from its target.
TEST_F(FolderItemImpUnixTest, LinkToItsOwnFolderIsListedUnderItsOwnName) {
  Folder("list");
  // Three spellings of the same target. Each round removes its link at the end, which keeps the
  // count at 1 and frees the name for the next symlink.
  for (const char* target : {".", "./", "./."}) {
    SCOPED_TRACE(target);
    ASSERT_EQ(0, symlink(target, (root + "/list/self").c_str()));
    auto folder = PosixItem(root + "/list");
    ASSERT_EQ(1, folder->Count());
    test::Item child(folder->Item(0, kResolveAliases));
    EXPECT_EQ("self", Taken(child->Name()));
    // A link by itself is not a directory, so this shows that the child was resolved even though
    // it kept the name of the link.
    EXPECT_TRUE(child->Directory());
    ASSERT_EQ(0, unlink((root + "/list/self").c_str()));
  }
}

TEST_F(FolderItemImpUnixTest, ListingIsReadAgainWhenTheFolderChanged) {
  Folder("grow");
  auto folder = PosixItem(root + "/grow");
  EXPECT_EQ(0, folder->Count());
  // Both calls see the empty folder before the file is written. The same item must then notice the
  // change without being made anew.
  EXPECT_EQ(nullptr, folder->Item(0, 0));
  temp.Write("grow/late", "");
  test::Item late(folder->Item(0, 0));
  EXPECT_EQ(root + "/grow/late", PathOf(late.get()));
}

TEST_F(FolderItemImpUnixTest, ChildrenAndLinks) {
  Folder("real");
  temp.Write("real/file", "x");
  ASSERT_EQ(0, symlink("real", (root + "/relative-link").c_str()));
  ASSERT_EQ(0, symlink((root + "/real/file").c_str(), (root + "/absolute-link").c_str()));
  ASSERT_EQ(0, symlink(".", (root + "/here").c_str()));
  ASSERT_EQ(0, symlink("./", (root + "/real/here too").c_str()));
  auto folder = PosixItem(root);
  struct Case {
    std::string name;
    int32_t flags;
    std::string path;
  };
  // Flags of 0 give the link itself, while kResolveAliases gives its target. A missing name still
  // yields an item, so that it can be created later. The ".." case needs the temporary folder to
  // lie directly in /tmp.
  for (const Case& c : {Case{".", 0, root + "/"}, Case{"..", 0, "/tmp/"}, Case{"real", 0, root + "/real/"},
                        Case{"relative-link", 0, root + "/relative-link"},
                        Case{"relative-link", kResolveAliases, root + "/real/"},
                        Case{"absolute-link", kResolveAliases, root + "/real/file"},
                        Case{"here", kResolveAliases, root + "/here/"},
                        Case{"new", kResolveAliases, root + "/new"}}) {
    SCOPED_TRACE(c.name);
    test::Item child(ChildNamed(folder.get(), c.name.c_str(), c.flags));
    EXPECT_EQ(c.path, PathOf(child.get()));
  }
  auto link = PosixItem(root + "/relative-link");
  EXPECT_TRUE(link->Alias());
  EXPECT_FALSE(link->Directory());
  auto file = PosixItem(root + "/real/file");
  EXPECT_EQ(nullptr, ChildNamed(file.get(), "x", 0));
  // An item that is no link resolves to nil here, whereas the base class answers with the item
  // itself.
  EXPECT_EQ(nullptr, file->ResolveAlias(kResolveAliases));
}

TEST_F(FolderItemImpUnixTest, LongLinkTargetIsReadWhole) {
  // The target is 1 + 1500 + 1 + 200 = 1702 bytes long. It need not exist, since symlink stores
  // the text unchecked, and so the resolved path gets no trailing slash.
  const std::string target = "/" + std::string(1500, 'a') + "/" + std::string(200, 'b');
  ASSERT_EQ(0, symlink(target.c_str(), (root + "/long").c_str()));
  auto link = PosixItem(root + "/long");
  test::Item resolved(link->ResolveAlias(kResolveAliases));
  EXPECT_EQ(target, PathOf(resolved.get()));
}

// The kernel's links report the size 0.
TEST_F(FolderItemImpUnixTest, KernelLinkIsReadWhole) {
  // readlink writes no terminating zero; the zeroed buffer and the byte held back from its size
  // supply one.
  char expected[4096] = {};
  ASSERT_GT(readlink("/proc/self/exe", expected, sizeof expected - 1), 0);
  auto link = PosixItem("/proc/self/exe");
  test::Item resolved(link->ResolveAlias(kResolveAliases));
  EXPECT_EQ(expected, PathOf(resolved.get()));
  EXPECT_EQ(0, link->LastError());
}

TEST_F(FolderItemImpUnixTest, RelativeLinkClimbsNoHigherThanTheRoot) {
  // There are more ".." steps than root has folders above it. The surplus ones stay at "/", and
  // the slash after "/etc" comes from its being an existing folder.
  ASSERT_EQ(0, symlink("../../../../../../../../../../../etc", (root + "/up").c_str()));
  auto link = PosixItem(root + "/up");
  test::Item resolved(link->ResolveAlias(kResolveAliases));
  EXPECT_EQ("/etc/", PathOf(resolved.get()));
}

TEST(FolderItemRelativePathTest, RelativePathsWalkFromTheBaseFolder) {
  struct Case {
    std::string base;
    std::string relative;
    std::string resolved;
  };
  test::TempFolder temp;
  const std::string a = temp.path + "/a";
  // The empty name makes the folder a itself and has to come first, because b and c are made
  // inside it.
  for (const char* folder : {"", "/b", "/c"}) mkdir((a + folder).c_str(), 0700);
  temp.Write("a/c/d.txt", "");
  auto file = PosixItem(a + "/c/d.txt");
  // Each case is checked in both directions. From a/b the walk goes up once to a and then down
  // through c to d.txt; resolving that text from the same base must give the full path again.
  for (const Case& c : {Case{a + "/b", "../c/d.txt", a + "/c/d.txt"}, Case{a, "c/d.txt", a + "/c/d.txt"},
                        Case{a + "/c", "d.txt", a + "/c/d.txt"}}) {
    SCOPED_TRACE(c.base);
    auto base = PosixItem(c.base);
    EXPECT_EQ(c.relative, file->RelativePath(base.get()));
    EXPECT_EQ(c.resolved, ResolveRelativePath(c.relative, base.get()));
  }
}

TEST_F(FolderItemImpUnixTest, PermissionsChangeAndRefuseWordsAboveTheBits) {
  temp.Write("mode", "x");
  auto item = PosixItem(root + "/mode");
  EXPECT_TRUE(item->SetPermissions(0640));
  EXPECT_EQ(0640u, item->Permissions());
  // Octal 010000 is the first bit above 07777, the range of the permission bits. The refusal
  // leaves the mode at 0640.
  EXPECT_FALSE(item->SetPermissions(010000));
  EXPECT_EQ(EINVAL, item->LastError());
  EXPECT_EQ(0640u, item->Permissions());
}

TEST_F(FolderItemImpUnixTest, ShellPathEscapesTheShellsSpecialCharacters) {
  // Nothing needs to exist at this path, as only its text is used. Space, both quotes, backslash,
  // parentheses and ampersand each gain one backslash, while the slashes stay bare.
  auto item = PosixItem("/tmp/a b'c\"d\\e(f)g&h");
  EXPECT_EQ("/tmp/a\\ b\\'c\\\"d\\\\e\\(f\\)g\\&h", Taken(item->ShellPath()));
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// What the text controls open and save files through.
TEST(FolderItemImpUnixTextFiles, ExistenceReadingAndCreating) {
  test::TempFolder temp;
  const std::string file = temp.Write("text", "abc");
  std::unique_ptr<FolderItemImp> existing(FolderItemImpUnix::WithExactPath(file));
  std::unique_ptr<FolderItemImp> folder(FolderItemImpUnix::WithExactPath(temp.path));
  std::unique_ptr<FolderItemImp> missing(FolderItemImpUnix::WithExactPath(temp.path + "/missing"));
  EXPECT_TRUE(existing->Exists());
  EXPECT_TRUE(folder->Exists());
  EXPECT_FALSE(missing->Exists());

  std::unique_ptr<RandomAccessMechanism> reading(existing->OpenStream(true, false));
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->Length(), 3);
  char bytes[4] = {};
  uint32_t got = 0;
  // Four bytes are asked of a three-byte file. The short read still counts as success, so got, not
  // the return value, tells how much arrived.
  EXPECT_TRUE(reading->Read(bytes, sizeof bytes, &got));
  EXPECT_EQ(std::string(bytes, got), "abc");
  EXPECT_EQ(folder->OpenStream(true, false), nullptr);
  EXPECT_EQ(missing->OpenStream(true, false), nullptr);

  // CreateFile makes the file at once and returns it open for writing, so the item exists before
  // anything is written.
  std::unique_ptr<RandomAccessMechanism> created(missing->CreateFile(nullptr));
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(missing->Exists());
  EXPECT_TRUE(created->Write("xyz!", 4));
  // The stream is closed before the file is read back by its path.
  EXPECT_TRUE(created->Close());
  EXPECT_EQ(test::FileText(temp.path + "/missing"), "xyz!");
}

}  // namespace
}  // namespace kq
