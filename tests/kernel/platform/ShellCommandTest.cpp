/*
 * Runs real commands through the shell and program launchers, then checks the text they return,
 * the descriptors a child can see and whether finished children are reaped. Blocking shell calls
 * mostly pass through Shell, which wraps the command in a runtime string and turns the result back
 * into bytes. The no-wait tests finish any pending main loop tasks first, start a child, let the
 * loop finish again and then ask the system whether a child remains. That first pass matters
 * because the final check covers the whole process.
 */
#include "kernel/platform/ShellCommandPosix.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "kernel/application/BackgroundTask.h"
#include "kernel/platform/ChildProcessPosix.h"
#include "kernel/MainLoopTasks.h"
#include "support/OwnedString.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

using test::BytesOf;
using test::FileText;
using test::MainLoopTasksFinish;
using test::MakeString;
using test::OwnedString;
using test::TempFolder;

// Nil and empty output both come back as an empty string, so a test that must see nil calls
// RunShellCommand itself.
std::string Shell(const std::string& command, bool collect = true) {
  OwnedString text(MakeString(command));
  OwnedString output(RunShellCommand(text.s, collect));
  if (output.s) {
    EXPECT_EQ(kEncodingUnspecified, output.s->encoding);
  }
  return BytesOf(output.s);
}

// With WNOHANG a running child gives 0 and a finished, unreaped one gives its pid; only -1 with
// ECHILD means that no child exists.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

TEST(ShellCommandTest, WholeOutputComesBack) {
  // 100000 bytes exceed the 64 KiB that a Linux pipe holds by default, so that size arrives whole
  // only if the output is read while the command still writes.
  for (int size : {1, 511, 512, 513, 1000, 100000}) {
    SCOPED_TRACE(size);
    std::string output = Shell("head -c " + std::to_string(size) + " /dev/zero | tr '\\0' x");
    EXPECT_EQ(std::string(size, 'x'), output);
  }
}

TEST(ShellCommandTest, NoOutputGivesNil) {
  OwnedString text(MakeString("true"));
  OwnedString output(RunShellCommand(text.s, true));
  EXPECT_EQ(nullptr, output.s);
}

TEST(ShellCommandTest, StandardErrorIsCollectedWithOutput) {
  EXPECT_EQ("out\nerr\n", Shell("echo out; echo err >&2"));
}

TEST(ShellCommandTest, ExitStatusDoesNotMatter) {
  EXPECT_EQ("partial\n", Shell("echo partial; exit 3"));
  EXPECT_EQ("", Shell("kill -KILL $$"));
}

TEST(ShellCommandTest, CommandRunsUnderBash) {
  // Array syntax is not part of POSIX sh; indexes start at 0, so a[1] is b.
  EXPECT_EQ("b\n", Shell("a=(x b); echo ${a[1]}"));
}

TEST(ShellCommandTest, UTF8CommandTextReachesTheShell) {
  OwnedString text(MakeString("printf '%s' 'caf\xC3\xA9'", kEncodingUTF8));
  OwnedString output(RunShellCommand(text.s, true));
  EXPECT_EQ("caf\xC3\xA9", BytesOf(output.s));
}

TEST(ShellCommandTest, WithoutCollectingTheCommandRunsAndMayWriteFreely) {
  TempFolder folder;
  std::string status = folder.path + "/status";
  // A child writing to a pipe nobody reads would die of SIGPIPE (status 141).
  EXPECT_EQ("", Shell("head -c 100000 /dev/zero; echo $? > " + status, false));
  EXPECT_EQ("0\n", FileText(status));
}

TEST(ShellCommandTest, ChildInheritsNoDescriptorsBeyondTheStandardThree) {
  int descriptor = open("/dev/null", O_RDONLY);
  ASSERT_GE(descriptor, 0);
  // dup2 leaves close-on-exec off on the copy, so descriptor 100 would reach the child unless it
  // is closed explicitly.
  ASSERT_EQ(100, dup2(descriptor, 100));
  EXPECT_EQ("closed\n", Shell("test -e /proc/$$/fd/100 && echo open || echo closed"));
  close(100);
  close(descriptor);
}

TEST(ShellCommandTest, ProcListingFallbackClosesFromTheGivenDescriptorUp) {
  int descriptor = open("/dev/null", O_RDONLY);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(500, dup2(descriptor, 500));
  ASSERT_EQ(501, dup2(descriptor, 501));
  // This runs in the test process itself, so it closes every descriptor from 500 up here, while
  // the lower original must survive.
  CloseDescriptorsListedInProc(500);
  EXPECT_EQ(-1, fcntl(500, F_GETFD));
  EXPECT_EQ(-1, fcntl(501, F_GETFD));
  EXPECT_NE(-1, fcntl(descriptor, F_GETFD));
  close(descriptor);
}

TEST(ShellCommandTest, ProgramsRunWithoutAShell) {
  // A shell would expand the substitution and run the second command; unchanged text shows that
  // printf got it as one plain argument.
  const char* argv[] = {"printf", "%s", "$(echo injected); echo more", nullptr};
  EXPECT_EQ("$(echo injected); echo more", RunProgram("printf", argv));
  const char* missing[] = {"kqrt-no-such-program", nullptr};
  EXPECT_EQ("", RunProgram("kqrt-no-such-program", missing));
}

TEST(ShellCommandTest, NoWaitReturnsAtOnceAndTheMainLoopReapsTheChild) {
  ASSERT_TRUE(MainLoopTasksFinish());
  TempFolder folder;
  std::string done = folder.path + "/done";
  // The sleep keeps the child alive after the call returns, so the background task can still be
  // seen as active.
  OwnedString text(MakeString("sleep 0.2; echo done > " + done));
  EXPECT_EQ(nullptr, RunShellCommandNoWait(text.s, false));
  EXPECT_TRUE(AnyBackgroundTaskActive());
  EXPECT_TRUE(MainLoopTasksFinish());
  EXPECT_EQ("done\n", FileText(done));
  EXPECT_TRUE(NoChildLeft());
}

TEST(ShellCommandTest, ChildKilledBySignalIsReapedToo) {
  ASSERT_TRUE(MainLoopTasksFinish());
  OwnedString text(MakeString("kill -KILL $$"));
  EXPECT_EQ(nullptr, RunShellCommandNoWait(text.s, false));
  EXPECT_TRUE(MainLoopTasksFinish());
  EXPECT_TRUE(NoChildLeft());
}

TEST(ShellCommandTest, NoWaitCollectingReapsAChildThatOutlivesItsOutput) {
  ASSERT_TRUE(MainLoopTasksFinish());
  // Closing both output streams gives the reader end of file while the shell sleeps on, so the
  // text returns before the child ends and the main loop has to reap it.
  OwnedString text(MakeString("echo early; exec >&- 2>&-; sleep 0.3"));
  OwnedString output(RunShellCommandNoWait(text.s, true));
  EXPECT_EQ("early\n", BytesOf(output.s));
  EXPECT_TRUE(MainLoopTasksFinish());
  EXPECT_TRUE(NoChildLeft());
}

TEST(ShellCommandTest, StartedProgramGetsItsArgumentVerbatimAndIsReaped) {
  ASSERT_TRUE(MainLoopTasksFinish());
  TempFolder folder;
  // The space and semicolon would split this name in a shell; access finds the file only if touch
  // received it whole.
  std::string marker = folder.path + "/marker ;echo";
  const char* argv[] = {"touch", marker.c_str(), nullptr};
  StartProgramNoWait("touch", argv);
  EXPECT_TRUE(MainLoopTasksFinish());
  EXPECT_EQ(0, access(marker.c_str(), F_OK));
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
}  // namespace kq
