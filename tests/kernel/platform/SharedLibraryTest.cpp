/*
 * Checks how a library name turns into an open handle, and a function name into an address. Names
 * go through the loader, the ldconfig listing, symbolic links and linker scripts, and function
 * lookups add a cache on top. Most path tests place links or scripts leading to libm in a
 * temporary folder, then compare the handle with that of libm itself. The last tests feed the
 * listing parser a fixed text and the real listing of the machine.
 */
#include "kernel/platform/SharedLibraryPosix.h"

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/platform/LdconfigListing.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::MakeString;
using test::OwnedString;
using test::TempFolder;

constexpr const char* kLibm = "/lib/i386-linux-gnu/libm.so.6";

class SharedLibraryTest : public testing::Test {
 protected:
  TempFolder temp;
  // Refers into temp, so temp must be declared, and thereby constructed, first.
  const std::string& folder = temp.path;
};

// RTLD_NOLOAD gives the handle just when the library is already in the process, and null
// otherwise. The loader hands out the same handle for the same library, so comparing handles shows
// which library was opened.
void* Libm() { return dlopen(kLibm, RTLD_LAZY | RTLD_NOLOAD); }

TEST_F(SharedLibraryTest, OpensWhatTheLoaderFindsByName) {
  void* handle = LoadSharedLibrary("libm.so.6");
  ASSERT_NE(nullptr, handle);
  EXPECT_NE(nullptr, dlsym(handle, "cos"));
}

TEST_F(SharedLibraryTest, OpensThroughTheLoaderCacheListing) {
  // Neither "liblz4" nor "liblz4.so" exists for the loader; the listing shows liblz4.so.1.
  ASSERT_EQ(nullptr, dlopen("liblz4.so", RTLD_LAZY));
  void* handle = LoadSharedLibrary("liblz4");
  ASSERT_NE(nullptr, handle);
  EXPECT_NE(nullptr, dlsym(handle, "LZ4_versionNumber"));
}

TEST_F(SharedLibraryTest, UnknownLibraryGivesNil) {
  EXPECT_EQ(nullptr, LoadSharedLibrary("libkqrt-no-such-library"));
  EXPECT_EQ(nullptr, OpenExternalLibrary("libkqrt-no-such-library"));
}

// Runs in the folder for as long as it lives.
class CurrentFolder {
 public:
  // With a null buffer glibc's getcwd allocates the string, which the destructor frees after
  // changing back.
  explicit CurrentFolder(const std::string& folder) : previous_(getcwd(nullptr, 0)) {
    EXPECT_EQ(0, chdir(folder.c_str()));
  }
  ~CurrentFolder() {
    EXPECT_EQ(0, chdir(previous_));
    free(previous_);
  }
  // A copy would free previous_ twice and change folder twice.
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  char* previous_;
};

TEST_F(SharedLibraryTest, FollowsASymbolicLinkTheLoaderDoesNotSearch) {
  ASSERT_EQ(0, symlink(kLibm, (folder + "/libkqlinked.so").c_str()));
  // The target is a relative name, which counts from the folder holding the link and not from the
  // current one. This link leads to the first, so two steps are needed to reach libm.
  ASSERT_EQ(0, symlink("libkqlinked.so", (folder + "/libkqrelative").c_str()));
  EXPECT_EQ(Libm(), LoadSharedLibrary((folder + "/libkqlinked").c_str()));
  EXPECT_EQ(Libm(), LoadSharedLibrary((folder + "/libkqrelative").c_str()));
  CurrentFolder inFolder(folder);
  // The slash makes this a path, so the current folder may be used, unlike for a bare name.
  EXPECT_EQ(Libm(), LoadSharedLibrary("./libkqlinked"));
}

// Whoever controls the folder the application was started from must not get
// their code loaded in place of a system library.
TEST_F(SharedLibraryTest, BareNameIsNeverLookedForInTheCurrentFolder) {
  const std::string script = "GROUP ( " + std::string(kLibm) + " )";
  // The planted files cover links and scripts, with and without the .so ending, so that appending
  // .so to a bare name cannot reach them either.
  ASSERT_EQ(0, symlink(kLibm, (folder + "/libgnome-2.so").c_str()));
  ASSERT_EQ(0, symlink(kLibm, (folder + "/libkqplanted").c_str()));
  temp.Write("libkqscript.so", script);
  temp.Write("libkqscriptbare", script);
  CurrentFolder inFolder(folder);
  for (const char* name : {"libgnome-2.so", "libgnome-2", "libkqplanted", "libkqscript", "libkqscriptbare"}) {
    EXPECT_EQ(nullptr, LoadSharedLibrary(name)) << name;
    EXPECT_EQ(nullptr, OpenExternalLibrary(name)) << name;
  }
  // The same script opens once the name has a slash, which proves that the nulls above come from
  // the bare name and not from a bad script.
  EXPECT_EQ(Libm(), OpenExternalLibrary("./libkqscript"));
}

// Each link names the other, so following them without a limit would go on forever.
TEST_F(SharedLibraryTest, SymbolicLinkCycleEnds) {
  ASSERT_EQ(0, symlink("libkqloop2", (folder + "/libkqloop1").c_str()));
  ASSERT_EQ(0, symlink("libkqloop1", (folder + "/libkqloop2").c_str()));
  EXPECT_EQ(nullptr, LoadSharedLibrary((folder + "/libkqloop1").c_str()));
}

TEST_F(SharedLibraryTest, LinkerScriptGroupNamesTheLibrary) {
  struct Case {
    const char* script;
    bool opens;
  };
  // In the second case the first path does not exist, so the next name in the group has to be
  // tried. A GROUP without parentheses names nothing.
  const Case cases[] = {
      {"/* GNU ld script */\nGROUP ( /lib/i386-linux-gnu/libm.so.6 )\n", true},
      {"GROUP ( /kqrt/no/such.so  /lib/i386-linux-gnu/libm.so.6 AS_NEEDED ( /x.so ) )", true},
      {"GROUP(/lib/i386-linux-gnu/libm.so.6)", true},
      {"GROUP (   )", false},  // no empty name: that would open the program itself
      {"INPUT ( /lib/i386-linux-gnu/libm.so.6 )", false},
      {"GROUP /lib/i386-linux-gnu/libm.so.6", false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string path = temp.Write("libkqscript" + std::to_string(index++) + ".so", c.script);
    EXPECT_EQ(c.opens ? Libm() : nullptr, OpenExternalLibrary(path.c_str()));
  }
}

TEST_F(SharedLibraryTest, LinkerScriptIsFoundWithSoAppended) {
  temp.Write("libkqappended.so", "GROUP ( /lib/i386-linux-gnu/libm.so.6 )");
  EXPECT_EQ(Libm(), OpenExternalLibrary((folder + "/libkqappended").c_str()));
}

TEST_F(SharedLibraryTest, FunctionsResolveAndAreCachedByTheirText) {
  OwnedString library(MakeString("libm.so.6"));
  OwnedString cosine(MakeString("cos"));
  void* address = LoadFunctionPointerFromLibrary(cosine.s, library.s);
  ASSERT_NE(nullptr, address);
  EXPECT_EQ(dlsym(Libm(), "cos"), address);
  EXPECT_EQ(address, LoadFunctionPointerFromLibrary(cosine.s, library.s));
  // Freed records are reused for other text: the answer must follow the text.
  for (const char* name : {"sin", "tan", "cos"}) {
    OwnedString function(MakeString(name));
    OwnedString sameLibrary(MakeString("libm.so.6"));
    EXPECT_EQ(dlsym(Libm(), name), LoadFunctionPointerFromLibrary(function.s, sameLibrary.s)) << name;
  }
}

TEST_F(SharedLibraryTest, FunctionNamesKeepTheirCase) {
  OwnedString library(MakeString("libm.so.6"));
  OwnedString lower(MakeString("cos"));
  // Asked after "cos" has been found and cached: a cache that ignored case would answer with the
  // address of cos.
  OwnedString upper(MakeString("COS"));
  EXPECT_NE(nullptr, LoadFunctionPointerFromLibrary(lower.s, library.s));
  EXPECT_EQ(nullptr, LoadFunctionPointerFromLibrary(upper.s, library.s));
  EXPECT_TRUE(IsFunctionAvailable(nullptr, lower.s, library.s));
  EXPECT_FALSE(IsFunctionAvailable(nullptr, upper.s, library.s));
}

TEST_F(SharedLibraryTest, LibraryThatFailedIsNotTriedAgain) {
  std::string path = folder + "/libkqlate.so";
  OwnedString library(MakeString(path));
  OwnedString cosine(MakeString("cos"));
  EXPECT_EQ(nullptr, LoadFunctionPointerFromLibrary(cosine.s, library.s));
  temp.Write("libkqlate.so", "GROUP ( /lib/i386-linux-gnu/libm.so.6 )");
  // Opening the file directly works by now, so the null that follows comes from the remembered
  // failure and not from the file.
  ASSERT_EQ(Libm(), OpenExternalLibrary(path.c_str()));
  EXPECT_EQ(nullptr, LoadFunctionPointerFromLibrary(cosine.s, library.s));
  EXPECT_FALSE(IsFunctionAvailable(nullptr, cosine.s, library.s));
}

TEST(LdconfigListingTest, MatchesWholeLibraryNamesOfThisArchitecture) {
  // The listing mixes entries to keep with entries to drop: the x32, x86-64 and 64bit ones are for
  // other architectures, while a hwcap note does no harm. Spaces, tabs and a carriage return
  // around a path are trimmed, and a line without an arrow has no path.
  const std::string listing =
      "11 libs found in cache `/etc/ld.so.cache'\n"
      "\tlibmagic.so.1 (libc6) => /fixture/libmagic.so.1\n"
      "\tlibm.so.6 (libc6,x32) => /libx32/libm.so.6\n"
      "\tlibm.so.6 (libc6,x86-64) => /lib/x86_64-linux-gnu/libm.so.6\n"
      "\tlibm.so.6 (libc6) => /lib/i386-linux-gnu/libm.so.6\n"
      "\tlibm.so (libc6) => /usr/lib/i386-linux-gnu/libm.so\n"
      "\tlibz.so.1 (libc6, hwcap: 0x0000000000000001) => /lib/i386-linux-gnu/libz.so.1\r\n"
      "\tlibzz.so.1 (libc6) =>  \t/lib/libzz.so.1 \t\n"
      "\tlibfoo.so.2 (libc6,64bit) => /lib64/libfoo.so.2\n"
      "\tlibbar-2.so.0 (libc6) => /lib/libbar-2.so.0\n"
      "\tlibnoarrow.so.1 (libc6)\n"
      "Cache generated by: ldconfig (Debian GLIBC 2.36)";
  struct Case {
    const char* name;
    std::vector<std::string> paths;
  };
  // A name has to match up to the .so part, so "libm" finds libm.so.6 and libm.so but not
  // libmagic, and "libbar" does not find libbar-2. A full version narrows it: "libm.so.6" gives
  // one path. Results keep the order of the listing.
  const Case cases[] = {
      {"libm", {"/lib/i386-linux-gnu/libm.so.6", "/usr/lib/i386-linux-gnu/libm.so"}},
      {"libm.so", {"/lib/i386-linux-gnu/libm.so.6", "/usr/lib/i386-linux-gnu/libm.so"}},
      {"libm.so.6", {"/lib/i386-linux-gnu/libm.so.6"}},
      {"libmagic", {"/fixture/libmagic.so.1"}},
      {"libz", {"/lib/i386-linux-gnu/libz.so.1"}},
      {"libz.so.1", {"/lib/i386-linux-gnu/libz.so.1"}},
      {"libzz", {"/lib/libzz.so.1"}},
      {"libfoo", {}},
      {"libbar", {}},
      {"libbar-2", {"/lib/libbar-2.so.0"}},
      {"libnoarrow", {}},
      {"libc6", {}},
      {"lib", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.paths, LdconfigLibraryPaths(listing, c.name)) << c.name;
  }
}

// Reads the real listing, so the machine running this needs a 32-bit libm known to ldconfig.
TEST(LdconfigListingTest, ThisMachinesListingShowsTheI386Libm) {
  std::vector<std::string> paths = LdconfigLibraryPaths(LdconfigListing(), "libm.so.6");
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) EXPECT_EQ(std::string::npos, path.find("x86_64")) << path;
}

}  // namespace
}  // namespace kq
