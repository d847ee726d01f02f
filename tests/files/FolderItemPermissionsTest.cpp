/*
 * Checks that a read-only file and a new name in a read-only folder turn down writing, both
 * through the C++ item class and through the exported functions. The test lays out the folder with
 * its own rights, then forks; the child gives up root, runs the checks and hands back their
 * failure count as its exit status, which the parent compares with 0. The checks count instead of
 * using EXPECT macros, because a failure recorded in the child's memory would not reach the
 * parent.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "files/Exports.h"
#include "files/FolderItemFixtures.h"
#include "files/FolderItemImpUnix.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

constexpr uid_t kNobody = 65534;

// Runs the checks in a child that is not root (it becomes nobody when the
// test runs as root), since root writes anywhere; the child's exit status is
// the number of checks that failed.
int FailuresAsUnprivileged(int (*checks)(const std::string&), const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    // Groups go before the user id, since a process that is no longer root may not change them;
    // 100 marks a child that could not step down.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    _exit(checks(folder));
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal counts as 200, so a crash cannot pass for 0 failures.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

int ReadOnlyChecks(const std::string& folder) {
  int failures = 0;
  auto file = test::PosixItem(folder + "/readonly");
  failures += file->IsWriteable() ? 1 : 0;
  failures += file->Locked() ? 0 : 1;
  std::unique_ptr<RandomAccessMechanism> stream(file->CreateFile(nullptr));
  failures += stream ? 1 : 0;
  failures += file->LastError() == EACCES ? 0 : 1;
  auto inClosed = test::PosixItem(folder + "/closed/new");
  failures += inClosed->IsWriteable() ? 1 : 0;
  std::unique_ptr<RandomAccessMechanism> created(inClosed->CreateFile(nullptr));
  failures += created ? 1 : 0;
  test::OwnedString root(test::MakeString("root"));
  failures += file->SetOwner(root.s) ? 1 : 0;
  failures += file->LastError() == EPERM ? 0 : 1;
  for (const char* name : {"/readonly", "/closed/new"}) {
    RuntimeObjectHeader* item = NewFolderItemForPath((folder + name).c_str());
    failures += fileLockedGetter(item, 0) ? 0 : 1;
    failures += FolderItemIsCurrentlyWriteable(item, 0) ? 1 : 0;
    RuntimeObjectHeader* text = FolderItemCreateTextFile(item);
    RuntimeObjectHeader* binary = FolderItemCreateBinaryFile(item, nullptr);
    RuntimeObjectHeader* appended = FolderItemAppendTextFile(item);
    failures += text || binary || appended ? 1 : 0;
    for (RuntimeObjectHeader* object : {appended, binary, text, item}) RuntimeUnlockObject(object);
  }
  // Still "x": none of the refused attempts truncated the file.
  failures += test::FileText(folder + "/readonly") == "x" ? 0 : 1;
  auto writeable = test::PosixItem(folder + "/open");
  failures += writeable->IsWriteable() ? 0 : 1;
  return failures;
}

TEST(FolderItemPermissionsTest, ReadOnlyFilesAndFoldersRefuseWritingToOthers) {
  test::TempFolder temp;
  chmod(temp.path.c_str(), 0755);
  chmod(temp.Write("readonly", "x").c_str(), 0444);
  chmod(temp.Write("open", "x").c_str(), 0666);
  mkdir((temp.path + "/closed").c_str(), 0555);
  EXPECT_EQ(0, FailuresAsUnprivileged(&ReadOnlyChecks, temp.path));
  chmod((temp.path + "/closed").c_str(), 0755);
}

}  // namespace
}  // namespace kq
