// Loading real plug-in libraries, compiled for the test as plug-ins are built.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "files/DataFile.h"
#include "kernel/loader/RelocEntry.h"
#include "plugins/PluginClassRegistry.h"
#include "plugins/PluginExtractPosix.h"
#include "plugins/PluginLibraryPosix.h"
#include "plugins/PluginRecord.h"
#include "plugins/PluginShutDownTask.h"
#include "plugins/PluginTableBoundsPosix.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::FileText;
using test::TempFolder;

// Hands the test what it sees while its entry runs, then raises its API version.
const char kProbeSource[] = R"(
#include <stdlib.h>
typedef void* (*Resolver)(const char* name);
void TULOPluginMain(Resolver resolve) {
  void (*probe)(const char*) = (void (*)(const char*))resolve("kqTestPluginProbe");
  void (*version)(unsigned) = (void (*)(unsigned))resolve("registerpluginversion");
  probe(getenv("KQPLUGINPATH"));
  version(5);
}
)";

// Filled by Probe during a plug-in's entry and read by the test after the load returns. The values
// are taken at that moment because the current record and the environment variable are gone again
// afterwards.
struct Seen {
  std::string path;
  bool readable = false;  // the file the path names, while the entry runs
  PluginRecord* current = nullptr;
};
Seen gSeen;

// Called from the compiled C library, which finds it by name through the resolver. A missing
// variable is stored as "(unset)", so it cannot be mistaken for an empty path.
void Probe(const char* path) {
  gSeen.path = path ? path : "(unset)";
  gSeen.readable = path && access(path, R_OK) == 0;
  gSeen.current = PluginCurrent();
}

// Compiles two libraries once for the whole suite: one whose entry calls Probe, and one without an
// entry. The tests share the folder they lie in, so each test has to choose file and folder names
// that no other uses.
class PluginLibraryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must come before the first load of the probe library: its entry calls whatever the resolver
    // returns for this name without testing it for null.
    RelocEntryRegister("kqTestPluginProbe", reinterpret_cast<void*>(Probe));
    folder = new TempFolder;
    probe = new std::string(Compile("probe", kProbeSource));
    noEntry = new std::string(Compile("noentry", "int kqNothing;\n"));
  }
  static void TearDownTestSuite() {
    delete probe;
    delete noEntry;
    delete folder;
  }

  // Writes the source beside the library and returns the library's path. The name may contain a
  // folder, which must exist already. A failed compilation is recorded but does not stop the
  // caller, which still gets the path. The -m32 flag ties the tests to a 32-bit process, since the
  // loader takes only libraries of the process's own word size.
  static std::string Compile(const std::string& name, const char* source) {
    const std::string input = folder->Write(name + ".c", source);
    const std::string output = folder->path + "/" + name + ".so";
    EXPECT_EQ(std::system(("gcc -m32 -shared -fPIC -o '" + output + "' '" + input + "'").c_str()), 0);
    return output;
  }

  static TempFolder* folder;
  static std::string* probe;
  static std::string* noEntry;
};

TempFolder* PluginLibraryTest::folder = nullptr;
std::string* PluginLibraryTest::probe = nullptr;
std::string* PluginLibraryTest::noEntry = nullptr;

TEST_F(PluginLibraryTest, ResolverFindsExportsIgnoringCase) {
  EXPECT_EQ(PluginResolveRuntimeFunction("pluginregisterclass"), reinterpret_cast<void*>(PluginRegisterClass));
  // The expected address is taken by position, second from the end of the built-in exports, so
  // adding or moving entries there changes what this line compares with.
  EXPECT_EQ(PluginResolveRuntimeFunction("PluginUnregisterBackgroundTask"),
            RelocEntryAt(kBuiltinExportCount - 2)->code);
  EXPECT_EQ(PluginResolveRuntimeFunction("KqNoSuchExport"), nullptr);
}

TEST_F(PluginLibraryTest, EntryRunsWithItsRecordCurrentAndItsPathSet) {
  // An earlier value shows that the load replaces the variable and afterwards unsets it, rather
  // than putting "before" back.
  setenv("KQPLUGINPATH", "before", 1);
  std::string error;
  ASSERT_TRUE(PluginLoadLibrary(*probe, nullptr, false, &error)) << error;
  // A newly loaded plug-in becomes the head of the list.
  PluginRecord* plugin = PluginListHead();
  EXPECT_EQ(gSeen.path, *probe);
  EXPECT_EQ(gSeen.current, plugin);
  EXPECT_EQ(PluginCurrent(), nullptr);
  EXPECT_EQ(std::getenv("KQPLUGINPATH"), nullptr);
  // The entry itself raised this to 5, by calling registerpluginversion while its record was
  // current.
  EXPECT_EQ(plugin->apiVersion, 5u);
  EXPECT_NE(plugin->library, nullptr);
  // Loaded from its own place, with no lock stream and false for the temporary flag, so the record
  // has no copy to look after.
  EXPECT_EQ(plugin->temporaryPath, nullptr);
  EXPECT_EQ(plugin->lockStream, nullptr);
}

TEST_F(PluginLibraryTest, FailuresGiveTheLoaderMessage) {
  // Both failures must leave the list as it was. The first file cannot be opened at all; the
  // second opens but lacks the entry symbol, so its record must not stay behind.
  PluginRecord* before = PluginListHead();
  std::string error;
  EXPECT_FALSE(PluginLoadLibrary(folder->path + "/missing.so", nullptr, false, &error));
  EXPECT_NE(error.find("missing.so"), std::string::npos) << error;
  EXPECT_FALSE(PluginLoadLibrary(*noEntry, nullptr, false, &error));
  EXPECT_NE(error.find("TULOPluginMain"), std::string::npos) << error;
  EXPECT_EQ(PluginListHead(), before);
}

// A library that the plug-in needs is missing: the loader names only that
// one, and the message names the plug-in first.
TEST_F(PluginLibraryTest, AMissingLibraryItNeedsIsNamedAfterThePlugin) {
  const std::string dependencyFolder = folder->path + "/vendor";
  ASSERT_EQ(mkdir(dependencyFolder.c_str(), 0700), 0);
  // Writes both the source and the library into the vendor folder, which is why the folder is made
  // first.
  Compile("vendor/libkqtestvendor", "int kqVendorHelper(void) { return 1; }\n");
  const std::string input = folder->Write(
      "needsvendor.c", "int kqVendorHelper(void);\nvoid TULOPluginMain(void* r) { (void)r; kqVendorHelper(); }\n");
  const std::string plugin = folder->path + "/needsvendor.so";
  // The -L option helps only the linker. No run path is stored in the plug-in, so the loader later
  // looks for libkqtestvendor.so in its usual places and does not find it, although the file
  // exists.
  ASSERT_EQ(std::system(("gcc -m32 -shared -fPIC -o '" + plugin + "' '" + input + "' -L'" + dependencyFolder +
                         "' -lkqtestvendor")
                            .c_str()),
            0);
  std::string error;
  EXPECT_FALSE(PluginLoadLibrary(plugin, nullptr, false, &error));
  EXPECT_EQ(error, plugin + ": libkqtestvendor.so: cannot open shared object file: No such file or directory");
}

// A FIFO would block the loader's open until someone writes to it, and a
// folder gives a message about reading one: neither is a library.
TEST_F(PluginLibraryTest, OnlyRegularFilesAreLoaded) {
  const std::string fifo = folder->path + "/fifo.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The last path is the folder again with a slash at its end; the message must repeat each path
  // exactly as it was passed.
  for (const std::string& path : {fifo, folder->path, folder->path + "/"}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(PluginLoadLibrary(path, nullptr, false, &error));
    EXPECT_EQ(error, path + ": not a regular file");
  }
}

// The resource only points into the string, so the string has to outlive each use of the resource.
// A temporary is enough when the resource goes straight into a call, because it lasts until the
// end of that full expression.
PluginResource EmbeddedProbe(const std::string& bytes) {
  PluginResource resource;
  resource.kind = PluginResource::kEmbedded;
  resource.name = "libkqprobe.so";
  resource.bytes = reinterpret_cast<const uint8_t*>(bytes.data());
  resource.size = static_cast<uint32_t>(bytes.size());
  return resource;
}

// Sets HOME for the holder's lifetime.
struct HomeFolder {
  explicit HomeFolder(const std::string& path) {
    const char* saved = std::getenv("HOME");
    // Copied before setenv, which may make the pointer from getenv invalid.
    old = saved ? saved : "";
    setenv("HOME", path.c_str(), 1);
  }
  ~HomeFolder() { setenv("HOME", old.c_str(), 1); }
  std::string old;
};

// Keeps the permission, set-id and sticky bits and drops the file type. A path that cannot be
// examined gives 0, which no check here accepts as 0700.
mode_t ModeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The copies lie in a folder of this process's own inside ".tmpAppData",
// named, locked and loaded by name; the shutdown task removes them and that
// folder, and leaves what the user keeps in ".tmpAppData".
TEST_F(PluginLibraryTest, CopiesKeepTheirNamesInAFolderOfTheirOwnUntilTheEnd) {
  const std::string home = folder->path + "/home";
  const std::string shared = home + "/.tmpAppData/";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
  const std::string notes = folder->Write("home/.tmpAppData/notes.txt", "the user's own");
  const std::string bytes = FileText(*probe);
  const PluginResource resource = EmbeddedProbe(bytes);
  ExtractedPluginLibrary first;
  ExtractedPluginLibrary second;
  std::string error;
  {
    // HOME points here only while the copies are made. Loading and removing them later works from
    // the paths already settled.
    HomeFolder inHome(home);
    ASSERT_TRUE(PluginExtractLibrary(resource, &first, &error)) << error;
    ASSERT_TRUE(PluginExtractLibrary(resource, &second, &error)) << error;
  }
  // Keeps the slash at its end, so the lengths below count it.
  const std::string own = first.path.substr(0, first.path.rfind('/') + 1);
  EXPECT_EQ(own.substr(0, shared.size()), shared);
  // Seven more characters: a six-character folder name and its slash.
  EXPECT_EQ(own.size(), shared.size() + 7);
  EXPECT_EQ(second.path.substr(0, own.size()), own);
  // The file name is seven characters, an underscore and the resource's name: for "libkqprobe.so"
  // that is 7 + 1 + 13 = 21 characters. The varying part keeps two copies of one resource apart.
  EXPECT_EQ(first.path.size(), own.size() + 8 + resource.name.size());
  EXPECT_EQ(first.path.substr(own.size() + 7), "_libkqprobe.so");
  EXPECT_NE(first.path, second.path);
  EXPECT_EQ(FileText(first.path), bytes);
  EXPECT_EQ(ModeOf(own), 0700u);
  EXPECT_EQ(ModeOf(first.path), 0700u);
  ASSERT_NE(first.lockStream, nullptr);
  int32_t lockError = 0;
  // The stream from the extraction holds a lock on the copy, so opening it again for writing fails
  // at once with EWOULDBLOCK instead of waiting.
  EXPECT_EQ(OpenDataFileByPathMode(first.path.c_str(), kDataFileReadWrite, &lockError), nullptr);
  EXPECT_EQ(lockError, EWOULDBLOCK);

  // With true for the temporary flag the record keeps the copy's path and lock stream, which the
  // load from an ordinary path above left null.
  ASSERT_TRUE(PluginLoadLibrary(first.path, first.lockStream, true, &error)) << error;
  EXPECT_EQ(gSeen.path, first.path);
  EXPECT_TRUE(gSeen.readable);
  PluginRecord* plugin = PluginListHead();
  EXPECT_EQ(StringCompareCString(&plugin->temporaryPath, first.path.c_str()), 0);
  EXPECT_EQ(plugin->lockStream, first.lockStream);
  EXPECT_TRUE(Exists(first.path));
  void* const library = plugin->library;
  // Creates and destroys the task in one statement; the copies, loaded or not, have to be gone
  // when it returns.
  delete new PluginShutDownTask;
  // Still loaded: a plug-in's own threads may still run in its code.
  EXPECT_EQ(plugin->library, library);
  EXPECT_NE(dlsym(library, "TULOPluginMain"), nullptr);
  EXPECT_FALSE(Exists(first.path));
  EXPECT_FALSE(Exists(second.path));
  EXPECT_FALSE(Exists(own));
  EXPECT_EQ(FileText(notes), "the user's own");
  // The streams are deleted here, after the task has run, so the task and the record must leave
  // them alone.
  delete first.lockStream;
  delete second.lockStream;

  // Once nothing is left in it, the shared folder goes too.
  ASSERT_EQ(std::remove(notes.c_str()), 0);
  // The earlier folder of this process's own has been removed by now, so this extraction has to
  // start again with a new one.
  ExtractedPluginLibrary third;
  {
    HomeFolder inHome(home);
    ASSERT_TRUE(PluginExtractLibrary(resource, &third, &error)) << error;
  }
  PluginDiscardCopies();
  delete third.lockStream;
  EXPECT_FALSE(Exists(shared));
}

// A child process of a process with copies makes copies of its own, and its
// exit removes those and leaves the parent's.
TEST_F(PluginLibraryTest, AChildsExitRemovesOnlyItsOwnCopies) {
  const std::string home = folder->path + "/forked";
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  HomeFolder inHome(home);
  const std::string bytes = FileText(*probe);
  // Made before the fork, so the child starts with the parent's knowledge of this copy and must
  // not act on it.
  ExtractedPluginLibrary parent;
  std::string error;
  ASSERT_TRUE(PluginExtractLibrary(EmbeddedProbe(bytes), &parent, &error)) << error;
  const std::string childPathFile = folder->path + "/child-path";
  const pid_t child = fork();
  if (child == 0) {
    ExtractedPluginLibrary copy;
    std::string childError;
    // Failures leave through _exit, which skips the exit handlers, and have their own codes: 2 for
    // the extraction, 3 for writing the path.
    if (!PluginExtractLibrary(EmbeddedProbe(bytes), &copy, &childError)) _exit(2);
    // The child has its own memory after the fork, so its path reaches the parent through a file.
    FILE* out = std::fopen(childPathFile.c_str(), "w");
    if (!out || std::fputs(copy.path.c_str(), out) < 0 || std::fclose(out) != 0) _exit(3);
    // Unlike _exit, this runs the exit handlers and static destructors, which is where the child's
    // copies are to be removed.
    std::exit(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const std::string childCopy = FileText(childPathFile);
  // Compares the folders, not just the file names: the child must not have put its copy beside the
  // parent's.
  EXPECT_NE(childCopy.substr(0, childCopy.rfind('/')), parent.path.substr(0, parent.path.rfind('/')));
  EXPECT_FALSE(Exists(childCopy));
  EXPECT_FALSE(Exists(childCopy.substr(0, childCopy.rfind('/'))));
  EXPECT_TRUE(Exists(parent.path));
  // Only after the checks above, since this removes the parent's copy and, with nothing left in
  // it, the shared folder.
  PluginDiscardCopies();
  delete parent.lockStream;
  EXPECT_FALSE(Exists(parent.path));
  EXPECT_FALSE(Exists(home + "/.tmpAppData"));
}

// Loaded by its name, a copy is safe from swapping only where no one else may
// write: another user can neither replace nor remove it, and the copy that
// loads is the one written.
TEST_F(PluginLibraryTest, AnotherUserCannotSwapACopy) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const std::string home = folder->path + "/open-home";
  ASSERT_EQ(mkdir(home.c_str(), 0777), 0);
  // The umask may have cut mkdir's mode. With the home folder really open to everyone, only the
  // folders below it can keep the other user out.
  ASSERT_EQ(chmod(home.c_str(), 0777), 0);
  // Lets the other user pass through the test's folder. Otherwise the attempts would fail before
  // they reached the copy and prove nothing about it.
  ASSERT_EQ(chmod(folder->path.c_str(), 0711), 0);
  ExtractedPluginLibrary copy;
  std::string error;
  {
    HomeFolder inHome(home);
    ASSERT_TRUE(PluginExtractLibrary(EmbeddedProbe(FileText(*probe)), &copy, &error)) << error;
  }
  const std::string asNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c ";
  // Three ways to change what the name leads to: writing into the file, removing it, and moving
  // another file over it. The last needs write access to the shared folder as well.
  for (const std::string& attempt : {"cp /etc/hostname '" + copy.path + "'", "rm -f '" + copy.path + "'",
                                     "cp /etc/hostname '" + home + "/.tmpAppData/swap' && mv -f '" + home +
                                         "/.tmpAppData/swap' '" + copy.path + "'"}) {
    SCOPED_TRACE(attempt);
    EXPECT_NE(std::system((asNobody + "\"" + attempt + "\" 2>/dev/null").c_str()), 0);
  }
  // Cleared so that the path compared below can only come from this load.
  gSeen.path.clear();
  ASSERT_TRUE(PluginLoadLibrary(copy.path, copy.lockStream, true, &error)) << error;
  EXPECT_EQ(gSeen.path, copy.path);
  PluginDiscardCopies();
  delete copy.lockStream;
  EXPECT_FALSE(Exists(home + "/.tmpAppData"));
}

// A record's tables must lie in the library's loaded segments: a count that
// runs far past its table, or a table elsewhere, is refused with a word that
// names the library.
TEST_F(PluginLibraryTest, RecordTablesLieInsideTheLibrary) {
  // The second array has no initial values, so it normally takes up memory in a segment but no
  // bytes in the file; the check has to go by the size in memory.
  const std::string tables = Compile("tables", "int kqTable[4] = {1, 2, 3, 4};\nint kqZeros[64];\n");
  void* library = dlopen(tables.c_str(), RTLD_LAZY);
  ASSERT_NE(library, nullptr) << dlerror();
  const void* table = dlsym(library, "kqTable");
  const void* zeros = dlsym(library, "kqZeros");
  ASSERT_NE(table, nullptr);
  PluginRecord plugin{};
  plugin.library = library;
  plugin.libraryName = StringFromLiteral("tables.so");
  const int onTheStack[4] = {};
  struct Case {
    const char* what;
    PluginTable table;
    bool fits;
  };
  // Each table is an address, a count and an entry size. With 0xFFFFFFFF for both numbers, the
  // product cut to 32 bits is 1, so a check in 32-bit arithmetic would see a single byte and
  // accept it. A count of 0 passes at any address, as there is nothing to read.
  const Case cases[] = {
      {"the whole table", {table, 4, 4}, true},
      {"zero-filled data", {zeros, 64, 4}, true},
      {"no entries anywhere", {reinterpret_cast<void*>(16), 0, 40}, true},
      {"a huge count", {table, 0x10000000, 40}, false},
      {"a count that wraps", {table, 0xFFFFFFFF, 0xFFFFFFFF}, false},
      {"a table on the stack", {onTheStack, 1, 4}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    // The first table fits, so the result depends on the second: one bad table is enough to refuse
    // the class, and the message appears only then.
    EXPECT_EQ(PluginTablesLieInLibrary(&plugin, "Vast", {{table, 1, 4}, c.table}), c.fits);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              c.fits ? "" : "tables.so: the tables of Vast lie outside the library; Vast is not registered.\n");
  }
  // With no library in the record there are no segments to compare with, so even a table on the
  // stack with a huge count is accepted.
  PluginRecord inProcess{};
  EXPECT_TRUE(PluginTablesLieInLibrary(&inProcess, "Vast", {{onTheStack, 0x10000000, 40}}));
  StringRelease(plugin.libraryName);
  dlclose(library);
}

// Each case prepares what stands at ".tmpAppData" before the folder is asked for. A folder of the
// user's own is used and its mode brought to 0700; a link, a file or another user's folder is
// refused with an empty string.
TEST_F(PluginLibraryTest, CopiesGoOnlyWhereTheUserAloneMayWrite) {
  struct Case {
    const char* what;
    std::function<bool(const std::string& copies)> prepare;
    bool used;
  };
  // Private and the user's own, so the link to it can be refused only for being a link.
  const std::string elsewhere = folder->path + "/elsewhere";
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  const auto madeWithMode = [](mode_t mode) {
    return [mode](const std::string& copies) {
      // Made with no rights and then given the exact mode by chmod, which the umask does not
      // affect.
      return mkdir(copies.c_str(), 0) == 0 && chmod(copies.c_str(), mode) == 0;
    };
  };
  const Case cases[] = {
      {"missing", [](const std::string&) { return true; }, true},
      {"private", madeWithMode(0700), true},
      {"writable by all", madeWithMode(0777), true},
      {"writable by the group", madeWithMode(0770), true},
      {"without the owner's rights", madeWithMode(0500), true},
      {"a symbolic link", [&](const std::string& copies) { return symlink(elsewhere.c_str(), copies.c_str()) == 0; },
       false},
      {"another user's",
       [](const std::string& copies) {
         // Only root can give a folder away; for any other user "/tmp" is another user's.
         if (geteuid() != 0) return symlink("/tmp", copies.c_str()) == 0;
         // Root could write here in any case, so what has to count is the owner, not whether
         // writing would work.
         return mkdir(copies.c_str(), 0777) == 0 && chown(copies.c_str(), 65534, 65534) == 0;
       },
       false},
      {"a file", [](const std::string& copies) { return std::system(("touch '" + copies + "'").c_str()) == 0; },
       false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new home for each case, home0 to home7, so nothing left by one case reaches the next.
    const std::string home = folder->path + "/home" + std::to_string(index++);
    const std::string copies = home + "/.tmpAppData";
    ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
    ASSERT_TRUE(c.prepare(copies));
    EXPECT_EQ(PluginHomeCopyFolder(home), c.used ? copies : "");
    struct stat status;
    // Looks at the entry itself, without following a link. It must exist in every case: a missing
    // folder has been created, and a refused entry has been left in place.
    ASSERT_EQ(lstat(copies.c_str(), &status), 0);
    if (c.used) {
      EXPECT_EQ(status.st_mode & 07777, 0700u);
    }
  }
  EXPECT_EQ(PluginHomeCopyFolder(""), "");
}

}  // namespace
}  // namespace kq
