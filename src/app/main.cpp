#include <gtk/gtk.h>

#include <string>

#include "app/Startup.h"
#include "app/Subsystems.h"
#include "kernel/loader/ExecutablePathPosix.h"
#include "kernel/loader/Loader.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/application/SignalQuit.h"
#include "kernel/application/StartupArguments.h"
#include "kernel/platform/WriteLimitSignalPosix.h"
#include "ui/GTKHelpers.h"

namespace {

// Without a display there is no dialog to show; the report on standard error,
// which every failed check gets, is all there is.
class NoDisplayAssert final : public kq::AssertDelegate {
 public:
  int Report(const char*, int, const char*, const char*) override { return 1; }
};

}  // namespace

int main(int argc, char** argv) {
  kq::InstallSubsystemsIntoKernel();
  kq::RuntimeSetArguments(argc, argv);
  gtk_set_locale();
  if (gtk_init_check(&argc, &argv)) {
    kq::GTKHelperInitialize();
  } else {
    static NoDisplayAssert noDisplay;
    kq::AssertDelegateSet(&noDisplay);
  }
  kq::RuntimeEarlyInit(__builtin_frame_address(0));
  // Argument 0 points into this string from here on.
  static std::string executable = kq::ExecutablePath(argc > 0 ? argv[0] : nullptr);
  if (argc > 0) argv[0] = executable.data();
  kq::InstallQuitSignalHandlers();
  kq::KeepFileSizeLimitAsWriteError();
  kq::LoadApplication(executable.c_str());
  const int status = kq::RuntimeExit();
  return kq::ApplicationEndStatus() != 0 ? kq::ApplicationEndStatus() : status;
}
