#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/Subsystems.h"
#include "support/AssertRecorder.h"
#include "support/SkipReport.h"
#include "support/TempFolder.h"

namespace {

class ClearAssertsEachTest : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { kq::test::Asserts().reports.clear(); }
};

// GTK keeps its file chooser's settings (the typed-location mode among them)
// and the recent files in the user's folders: each test program gets folders
// of its own, so that no dialog of another test, in this program or one
// running beside it, changes what the next dialog shows, and the user's own
// settings stay as they were.
void KeepDesktopSettingsIn(const kq::test::TempFolder& folder) {
  for (const char* kind : {"CONFIG", "DATA"}) {
    const std::string path = folder.path + "/" + kind;
    mkdir(path.c_str(), 0700);
    setenv((std::string("XDG_") + kind + "_HOME").c_str(), path.c_str(), 1);
  }
}

// Removed at exit() as well as on return from main: the run-time's quit paths
// end a test program that way, and folders left behind crowd /tmp, where a
// file dialog that completes a typed path reads them all. Only the process
// that made them removes them, never a forked child that exits.
const kq::test::TempFolder* gDesktopSettings = nullptr;
pid_t gDesktopSettingsOwner = 0;
void RemoveDesktopSettings() {
  if (getpid() == gDesktopSettingsOwner) delete gDesktopSettings;
}

}  // namespace

int main(int argc, char** argv) {
  gDesktopSettingsOwner = getpid();
  gDesktopSettings = new kq::test::TempFolder;
  std::atexit(RemoveDesktopSettings);
  KeepDesktopSettingsIn(*gDesktopSettings);
  testing::InitGoogleTest(&argc, argv);
  kq::InstallSubsystemsIntoKernel();
  kq::AssertDelegateSet(&kq::test::Asserts());
  testing::UnitTest::GetInstance()->listeners().Append(new ClearAssertsEachTest);
  kq::test::ReportSkippedCases();
  return kq::test::StatusWithSkips(RUN_ALL_TESTS());
}
