/*
 * Checks how the path of the running program is found, first from the system and then from the
 * program's argument and a search path. An argument with a slash is used directly, a bare name is
 * tried in each search folder in turn, and symbolic links on the result are followed to their end.
 * The tests build real files, folders and links in temporary folders, so the outcome depends on
 * actual permissions.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "kernel/loader/ExecutablePathPosix.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::TempFolder;

std::string MakeProgram(const TempFolder& folder, const std::string& name, mode_t mode = 0755) {
  std::string path = folder.Write(name, "#!/bin/sh\n");
  // The mode is set separately so that it holds exactly, whatever the process's umask.
  chmod(path.c_str(), mode);
  return path;
}

TEST(LoaderExecutablePath, TheRunningProgramIsWhatTheSystemNames) {
  char expected[PATH_MAX] = {};
  // readlink adds no NUL, so one byte of the zeroed buffer is held back to end the text.
  ASSERT_GT(readlink("/proc/self/exe", expected, sizeof expected - 1), 0);
  EXPECT_EQ(expected, ExecutablePath("whatever"));
}

TEST(LoaderExecutablePath, ArgumentWithAFolderIsTakenAsItIs) {
  TempFolder folder;
  const std::string program = MakeProgram(folder, "prog");
  EXPECT_EQ(program, ExecutablePathFromArgument(program.c_str(), "/bin"));
  // The file does not exist, yet the path comes back unchanged, as no search or check applies to
  // it.
  EXPECT_EQ("./not/there", ExecutablePathFromArgument("./not/there", "/bin"));
}

TEST(LoaderExecutablePath, BareNameIsSearchedAlongTheSearchPath) {
  TempFolder first, second;
  MakeProgram(first, "prog", 0644);             // not executable: skipped
  mkdir((first.path + "/tool").c_str(), 0755);  // a folder: skipped
  const std::string program = MakeProgram(second, "prog");
  const std::string tool = MakeProgram(second, "tool");
  const std::string searchPath = "/nonexistent:" + first.path + ":" + second.path;
  EXPECT_EQ(program, ExecutablePathFromArgument("prog", searchPath.c_str()));
  EXPECT_EQ(tool, ExecutablePathFromArgument("tool", searchPath.c_str()));
  EXPECT_EQ("", ExecutablePathFromArgument("absent-program", searchPath.c_str()));
  EXPECT_EQ("", ExecutablePathFromArgument("prog", nullptr));
  EXPECT_EQ("", ExecutablePathFromArgument("", searchPath.c_str()));
  EXPECT_EQ("", ExecutablePathFromArgument(nullptr, searchPath.c_str()));
}

TEST(LoaderExecutablePath, LinksAreFollowedRelativeToTheirOwnFolder) {
  TempFolder folder;
  const std::string program = MakeProgram(folder, "prog");
  mkdir((folder.path + "/bin").c_str(), 0755);
  ASSERT_EQ(0, symlink("../prog", (folder.path + "/bin/middle").c_str()));
  ASSERT_EQ(0, symlink("middle", (folder.path + "/bin/start").c_str()));
  // The link texts are joined but not tidied: start gives bin/middle, and that gives bin/../prog.
  EXPECT_EQ(folder.path + "/bin/../prog", FollowSymbolicLinks(folder.path + "/bin/start"));
  const std::string searchPath = folder.path + "/bin";
  EXPECT_EQ(folder.path + "/bin/../prog", ExecutablePathFromArgument("start", searchPath.c_str()));
  EXPECT_EQ(program, FollowSymbolicLinks(program));
}

TEST(LoaderExecutablePath, LinkCyclesEndAfterFortySteps) {
  TempFolder folder;
  ASSERT_EQ(0, symlink("b", (folder.path + "/a").c_str()));
  ASSERT_EQ(0, symlink("a", (folder.path + "/b").c_str()));
  // Step 1 leads to b and step 2 back to a, so step 40 stops at a.
  EXPECT_EQ(folder.path + "/a", FollowSymbolicLinks(folder.path + "/a"));  // an even number of steps
}

}  // namespace
}  // namespace kq
